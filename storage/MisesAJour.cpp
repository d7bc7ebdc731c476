#include "storage/MisesAJour.h"

#include "engine/Communs.h"
#include "engine/Textes.h"
#include "platform/Boites.h"
#include "platform/Horloge.h"
#include "platform/Registre.h"
#include "platform/TableChaines.h"
#include "storage/Registre.h"

namespace {

const QString CleMisesAJour = CleFamille + QStringLiteral("\\Updates");

// Versions compare as texts, code by code.
bool Superieure(const QString& a, const QString& b) {
    return QString::compare(a, b) > 0;
}

QDate DateOuRien(const QString& texte) {
    const auto d = Plateforme::LireDate(texte);
    return d ? *d : PasDeDate;
}

int IndexJeu(const QString& nom) {
    for (int k = 1; k <= NombreJeux; ++k)
        if (ListeJeux[k].Nom == nom) return k;
    return 0;
}

int AjoutJeu(const QString& nom) {
    JeuSerie j;
    j.Nom = nom;
    j.DateInstallee = QDate(1899, 12, 30); // not installed: earlier than any date
    ListeJeux.push_back(j);
    NombreJeux = static_cast<std::int16_t>(ListeJeux.size() - 1);
    return NombreJeux;
}

void FusionIntegree(const QString& nom, const QString& version, const QDate& date,
                    const QString& description) {
    if (const int k = IndexJeu(nom)) {
        JeuSerie& j = ListeJeux[k];
        if (Superieure(version, j.DerniereVersion)) {
            j.DerniereVersion = version;
            j.DateDerniereVersion = date;
            j.Description = description;
        }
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

} // namespace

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

QDate DateDeVersion(const QString& texte) {
    const int blanc = texte.lastIndexOf(u' ');
    return DateOuRien(blanc < 0 ? texte : texte.mid(blanc + 1));
}

void LectureListeIntegree() {
    ListeJeux.assign(1, JeuSerie{});
    NombreJeux = 0;
    const int n = EntierTexte(Plateforme::Chaine(6000));
    for (int k = 1; k <= n; ++k) {
        const QString entree = Plateforme::Chaine(6001 + 2 * (k - 1));
        const QString nom = ExtractionChamp(entree, 1);
        const QString version = ExtractionChamp(entree, 2);
        if (version.trimmed().isEmpty())
            FusionIntegree(nom, Plateforme::Chaine(6002 + 2 * (k - 1)), PasDeDate, QString());
        else
            FusionIntegree(nom, version, DateOuRien(ExtractionChamp(entree, 3)),
                           ExtractionChamp(entree, 4));
    }
    SynchronisationMisesAJour();
}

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
        if (nom == QStringLiteral("Updates") && !IndexJeu(nom)) continue;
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
            j.VersionInstallee = QStringLiteral("0.00");
            if (lue) {
                j.VersionInstallee = NumeroDeVersion(version);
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
                j.VersionInstallee = j.DerniereVersion = NumeroDeVersion(version);
                j.DateInstallee = j.DateDerniereVersion = DateDeVersion(version);
            }
            change = true;
        }
    }
    FermetureCleRegistre(famille);
    if (change) SynchronisationMisesAJour();
}

QString TexteMisesAJour() {
    QString lignes;
    bool tousInstalles = true;
    bool aucun = true;
    for (int k = 1; k <= NombreJeux; ++k) {
        const JeuSerie& j = ListeJeux[k];
        if (j.VersionInstallee.isEmpty()) tousInstalles = false;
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
    Plateforme::MsgBox(TexteMisesAJour(), Plateforme::Icone::Information, Textes[124]);
}
