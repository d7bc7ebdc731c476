/*
 * Keeps one list of the series' titles, ListeJeux with its count NombreJeux, and works out from it
 * which titles to announce to the player as newer or not installed. The list is laid from the
 * program's string table, then matched with the versions remembered in the settings store, the
 * titles installed here and, on request, a downloaded page. Each source may add titles or raise a
 * title's latest version. LectureListeIntegree has to run first: it empties the list and lays the
 * unused slot 0 that the numbering from 1 relies on. Whatever raises a version is followed by
 * SynchronisationMisesAJour, so that the list and the store end up holding the same one.
 */
#include "storage/MisesAJour.h"

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "platform/Boites.h"
#include "platform/Controles.h"
#include "platform/Horloge.h"
#include "platform/Http.h"
#include "platform/Registre.h"
#include "platform/TableChaines.h"
#include "storage/Registre.h"

#include <QSet>
#include <QUrl>
#include <optional>

namespace {

// The versions of the series' titles last announced, under the series key.
const QString NomCleMisesAJour = QStringLiteral("Updates");
// Built from the name above, which must stay defined first: constants of one source file are
// initialised in the order they are written.
const QString CleMisesAJour = CleFamille + u'\\' + NomCleMisesAJour;

// Versions compare as texts, code by code.
bool Superieure(const QString& a, const QString& b) {
    // An empty version ranks below every other text, so a title without one takes the first
    // version offered.
    return QString::compare(a, b) > 0;
}

QDate DateOuRien(const QString& texte) {
    const auto d = Plateforme::LireDate(texte);
    return d ? *d : PasDeDate;
}

// The slot of a title, or 0 when it is absent, which lets callers test the result directly. The
// match is exact, case included, whereas TitresConnus folds case as the store does.
int IndexJeu(const QString& nom) {
    for (int k = 1; k <= NombreJeux; ++k)
        if (ListeJeux[k].Nom == nom) return k;
    return 0;
}

// Appends a title and returns its slot. Growing the list may move it in memory, so a JeuSerie
// reference taken before this call must not be used after it.
int AjoutJeu(const QString& nom) {
    JeuSerie j;
    j.Nom = nom;
    ListeJeux.push_back(j);
    NombreJeux = static_cast<std::int16_t>(ListeJeux.size() - 1);
    return NombreJeux;
}

// A higher version brings its own date and description along, so the three stay those of one
// release. A lower version changes nothing, except that its description fills a blank one.
void FusionIntegree(const QString& nom, const QString& version, const QDate& date,
                    const QString& description) {
    if (const int k = IndexJeu(nom)) {
        JeuSerie& j = ListeJeux[k];
        if (Superieure(version, j.DerniereVersion)) {
            j.DerniereVersion = version;
            j.DateDerniereVersion = date;
            j.Description = description;
        }
        // The same version with a later date counts as a fresher notice of it.
        if (version == j.DerniereVersion && date > j.DateDerniereVersion) {
            j.DateDerniereVersion = date;
            j.Description = description;
        }
        if (j.Description.trimmed().isEmpty()) j.Description = description;
        return;
    }
    JeuSerie& j = ListeJeux[AjoutJeu(nom)];
    j.DerniereVersion = version;
    j.DateDerniereVersion = date;
    j.Description = description;
}

// "The list could not be had from the site ", then the site.
constexpr int TexteEchecListe = 171;

bool Blanc(const QString& s) {
    return s.trimmed().isEmpty();
}

// Unlike the built-in merge, the page's description always wins, and date and version rise
// separately. With 2.00 dated 2003 in the list, a record 1.90 dated 2004 leaves 2.00 dated 2004.
void FusionInternet(const QString& nom, const QString& version, const QDate& date,
                    const QString& description) {
    if (const int k = IndexJeu(nom)) {
        JeuSerie& j = ListeJeux[k];
        j.Description = description;
        if (date > j.DateDerniereVersion) j.DateDerniereVersion = date;
        if (Superieure(version, j.DerniereVersion)) j.DerniereVersion = version;
        return;
    }
    JeuSerie& j = ListeJeux[AjoutJeu(nom)];
    j.DerniereVersion = version;
    j.DateDerniereVersion = date;
    j.Description = description;
}

// The names of the titles of the list and of those the store remembers, as
// the store compares them; returns how many more it holds whose names are
// too long to be listed. A store far past the bound (left so by an earlier
// version) is read only so far: it has no room left anyway.
int TitresConnus(QSet<QString>& noms) {
    for (int k = 1; k <= NombreJeux; ++k) noms.insert(ListeJeux[k].Nom.toLower());
    const std::int32_t cle = OuvertureCleRegistre(CleMisesAJour);
    // Without a store key only the list's own names count.
    if (cle == -1) return 0;
    int autres = 0;
    QString nom;
    for (std::uint32_t index = 0; index < 4 * NombreJeuxMax; ++index) {
        const int r = Plateforme::Registre::EnumererValeur(cle, index, &nom, LongueurNomJeuMax + 1);
        if (r == Plateforme::Registre::Succes)
            noms.insert(nom.toLower());
        else if (r == Plateforme::Registre::DonneesTropLongues)
            ++autres;
        else
            break;
    }
    FermetureCleRegistre(cle);
    return autres;
}

} // namespace

std::optional<QUrl> AdresseListe(QString* site) {
    QString valeur;
    if (LectureValeurRegistre(CleProduit, NomValeur::Site, valeur) != ResultatRegistre::Succes ||
        Blanc(valeur))
        valeur = SiteParDefaut;
    // The raw setting goes to the caller before any check, so that a refused setting can still be
    // quoted in the failure message.
    valeur = valeur.trimmed();
    *site = valeur;
    // Looking for "://" rather than for a parsed scheme keeps a host followed by a port from being
    // read as a scheme.
    if (!valeur.contains(QStringLiteral("://"))) valeur = QStringLiteral("https://") + valeur;
    QUrl url(valeur, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    // Only a bare http or https site passes: the path must be empty or "/", since the list page's
    // own path replaces it below.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (schema != u"http" && schema != u"https") ||
        (!url.path().isEmpty() && url.path() != u"/") || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    *site = url.port() == -1 ? url.host() : url.host() + u':' + QString::number(url.port());
    url.setPath(PageListeJeux);
    return url;
}

// The first run of digits and points from position 7 on, just past a seven-letter word such as
// "Version": "Version 1.20 du 03/05/2001" gives "1.20". A text that is shorter, or has no digit or
// point there, gives an empty version.
QString NumeroDeVersion(const QString& texte) {
    int k = 7;
    const int n = static_cast<int>(texte.size());
    auto chiffreOuPoint = [&](int i) {
        return texte[i] == u'.' || (texte[i] >= u'0' && texte[i] <= u'9');
    };
    while (k < n && !chiffreOuPoint(k)) ++k;
    const int debut = k;
    while (k < n && chiffreOuPoint(k)) ++k;
    return texte.mid(debut, k - debut);
}

// The date is what follows the last space, or the whole text when it has none; an unreadable one
// gives PasDeDate.
QDate DateDeVersion(const QString& texte) {
    const int blanc = texte.lastIndexOf(u' ');
    return DateOuRien(blanc < 0 ? texte : texte.mid(blanc + 1));
}

// Each title has two neighbouring strings: title 3 uses offsets 4 and 5 from JeuxSerie. The first
// holds name, version, date and description; when its version field is blank, the second string is
// the version and the title starts without date or description. The reset also drops the installed
// versions, which RechercheJeuxInstalles has to fill in again.
void LectureListeIntegree() {
    ListeJeux.assign(1, JeuSerie{});
    NombreJeux = 0;
    const int n = EntierTexte(Plateforme::Chaine(EntreeChaine::NombreJeuxSerie));
    for (int k = 1; k <= n; ++k) {
        const QString entree = Plateforme::Chaine(EntreeChaine::JeuxSerie + 2 * (k - 1));
        const QString nom = ExtractionChamp(entree, 1);
        const QString version = ExtractionChamp(entree, 2);
        if (version.trimmed().isEmpty())
            FusionIntegree(nom, Plateforme::Chaine(EntreeChaine::JeuxSerie + 2 * (k - 1) + 1),
                           PasDeDate, QString());
        else
            FusionIntegree(nom, version, DateOuRien(ExtractionChamp(entree, 3)),
                           ExtractionChamp(entree, 4));
    }
    SynchronisationMisesAJour();
}

// Leaves the higher version on both sides. With 1.20 in the list, a remembered 1.30 is copied to
// the list, while a remembered 1.10, or none, is overwritten with 1.20. Dates and descriptions are
// not stored.
void SynchronisationMisesAJour() {
    CreationCleRegistre(CleMisesAJour);
    for (int k = 1; k <= NombreJeux; ++k) {
        JeuSerie& j = ListeJeux[k];
        QString connue;
        if (LectureValeurRegistre(CleMisesAJour, j.Nom, connue) == ResultatRegistre::Succes &&
            !Superieure(j.DerniereVersion, connue))
            j.DerniereVersion = connue;
        else
            EcritureValeurRegistre(CleMisesAJour, j.Nom, j.DerniereVersion);
    }
}

void RechercheJeuxInstalles() {
    const std::int32_t famille = OuvertureCleRegistre(CleFamille);
    if (famille == -1) return;
    bool change = false;
    QString nom;
    for (std::uint32_t index = 0; Plateforme::Registre::EnumererSousCle(
                                      famille, index, &nom, 255) == Plateforme::Registre::Succes;
         ++index) {
        // The key of remembered versions sits among the titles' keys and is not a title, unless
        // the list has one of that name.
        if (nom == NomCleMisesAJour && !IndexJeu(nom)) continue;
        const QString cle = CleFamille + u'\\' + nom;
        QString version;
        bool lue = false;
        const std::int32_t sousCle = OuvertureCleRegistre(cle);
        if (sousCle != -1) {
            FermetureCleRegistre(sousCle);
            lue =
                LectureValeurRegistre(cle, NomValeur::Version, version) == ResultatRegistre::Succes;
        }
        if (const int k = IndexJeu(nom)) {
            JeuSerie& j = ListeJeux[k];
            // "0.00" means installed with no version read. It must not be left empty, because
            // TexteMisesAJour takes an empty version for a title that is not installed.
            j.VersionInstallee = QStringLiteral("0.00");
            if (lue) {
                j.VersionInstallee = NumeroDeVersion(version);
                // NumeroDeVersion yields digits and points only, so spaces are taken out of a copy
                // of the latest version before the two are compared.
                QString derniere = j.DerniereVersion;
                derniere.remove(u' ');
                if (Superieure(j.VersionInstallee, derniere)) {
                    j.DerniereVersion = j.VersionInstallee;
                    change = true;
                }
                j.DateInstallee = DateDeVersion(version);
            }
        } else {
            JeuSerie& j = ListeJeux[AjoutJeu(nom)];
            j.VersionInstallee = QStringLiteral("0.00");
            if (lue) {
                // A title known only from its installation is its own latest version, so it is not
                // announced as newer than itself.
                j.VersionInstallee = j.DerniereVersion = NumeroDeVersion(version);
                j.DateInstallee = j.DateDerniereVersion = DateDeVersion(version);
            }
            change = true;
        }
    }
    FermetureCleRegistre(famille);
    // Done once the enumeration is over, because it may create a key under the very one being
    // enumerated.
    if (change) SynchronisationMisesAJour();
}

QString TexteMisesAJour() {
    QString lignes;
    bool tousInstalles = true;
    bool aucun = true;
    for (int k = 1; k <= NombreJeux; ++k) {
        const JeuSerie& j = ListeJeux[k];
        if (j.VersionInstallee.isEmpty()) tousInstalles = false;
        // A title is announced when it is not installed, when a higher version is known, or when
        // the installed one bears an earlier date than the latest.
        const bool plusRecent = j.VersionInstallee.isEmpty() ||
                                Superieure(j.DerniereVersion, j.VersionInstallee) ||
                                j.DateInstallee < j.DateDerniereVersion;
        if (!plusRecent) continue;
        aucun = false;
        lignes += (j.Description.trimmed().isEmpty() ? j.Nom : j.Description) +
                  QStringLiteral(" : version ") + j.DerniereVersion;
        if (j.DateDerniereVersion != PasDeDate)
            lignes += QStringLiteral(" du ") + Plateforme::TexteDate(j.DateDerniereVersion);
        lignes += FinDeLigne;
    }
    if (aucun && tousInstalles) return Textes[123];
    return Textes[123] + FinDeLigne + FinDeLigne + Textes[146] + FinDeLigne + FinDeLigne + lignes;
}

void AffichageMisesAJour() {
    // "Pensez à visiter régulièrement mon site Internet :", then the newer titles
    Plateforme::MsgBox(TexteMisesAJour(), Plateforme::Icone::Information, Textes[124]);
}

// Positions found in the text box are used to cut `page`, so both must hold the same characters;
// the caller passes text already read back from such a box.
void LectureListeInternet(const QString& page) {
    Plateforme::TexteRiche texte;
    texte.SetText(page);
    QSet<QString> connus;
    const int autres = TitresConnus(connus);
    // A new title takes a place in the list and, unless the store already
    // remembers its name, one in the store.
    auto place = [&](const QString& nom) {
        if (IndexJeu(nom)) return true;
        if (NombreJeux >= NombreJeuxMax) return false;
        const QString repere = nom.toLower();
        // Two names differing only in case take two places in the list but one in the store.
        if (connus.contains(repere)) return true;
        if (connus.size() + autres >= NombreJeuxMax) return false;
        connus.insert(repere);
        return true;
    };
    for (int p = texte.Find(QStringLiteral("<!--"), 1); p >= 0;) {
        const int fin = texte.Find(QStringLiteral("-->"), p + 4);
        if (fin < 0) break; // an unclosed comment ends the list
        // With "<!--" at 10 and "-->" at 30, the record is the 16 characters from 14 to 29, and
        // the search resumes at 33.
        const QString record = page.mid(p + 4, fin - p - 4);
        const QString nom = ExtractionChamp(record, 1);
        const QString version = ExtractionChamp(record, 2);
        const auto date = Plateforme::LireDate(ExtractionChamp(record, 3));
        const QString description = ExtractionChamp(record, 4);
        // place() must stay last in this test: it reserves a name, and a record refused for
        // another reason must not use up room.
        if (!Blanc(nom) && nom.size() <= LongueurNomJeuMax && !Blanc(version) &&
            version.size() <= LongueurVersionJeuMax && !Blanc(description) && date && place(nom))
            FusionInternet(nom, version, *date, description);
        p = texte.Find(QStringLiteral("<!--"), fin + 3);
    }
}

void RechercheMisesAJourInternet() {
    QString site;
    const std::optional<QUrl> adresse = AdresseListe(&site);
    EcranPrincipal* ecran = FenetrePrincipale();
    Plateforme::TransfertInternet transfert;
    Plateforme::TexteRiche texte;
    // The main window's controls serve when they exist; otherwise the local ones stand in.
    Plateforme::TransfertInternet* inet = ecran && ecran->Inet1 ? ecran->Inet1 : &transfert;
    Plateforme::TexteRiche* riche = ecran && ecran->RichTextBox1 ? ecran->RichTextBox1 : &texte;
    std::optional<QString> page;
    if (adresse) {
        Plateforme::PointeurSablier();
        page = inet->OpenURL(adresse->toString(), LongueurPageListe, DelaiPageListeMs);
        Plateforme::PointeurNormal();
    }
    // A refused setting and a failed download both end here, before the list or the store is
    // touched.
    if (!page) {
        Plateforme::MsgBox(Textes[TexteEchecListe] + site, Plateforme::Icone::Exclamation,
                           Textes[46]);
        return;
    }
    riche->SetText(*page);
    LectureListeInternet(riche->Text());
    // Needed even though the next call may synchronise too, since that one does so only if an
    // installed title changed the list. The installed versions must be read before the notice, or
    // titles just added from the page would all pass for not installed.
    SynchronisationMisesAJour();
    RechercheJeuxInstalles();
    AffichageMisesAJour();
}
