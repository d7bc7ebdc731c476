// The maker's list page: its comments after the first character are records
// "title#version#dd/mm/yyyy#description"; a record with a blank field, a title
// or a version over 255 characters or no such date is skipped, an unclosed
// comment ends the list. Each record kept merges into the list of titles: a
// known title takes its description, a later date and a greater version
// (compared as texts); a new one is added while the list and the titles the
// store remembers stay within the bound, and skipped past it. No title is
// lost, no version or date goes down, and the settings store changes only in
// the values of the series' "Updates" key, one per title, named by the title
// whatever its characters, never more than the bound.

#include "engine/Communs.h"
#include "fuzz/Banc.h"
#include "platform/Registre.h"
#include "storage/MisesAJour.h"
#include "storage/Registre.h"

#include <QMap>
#include <QSet>

namespace {

const QString CleMises = CleFamille + QStringLiteral("\\Updates");

struct Record {
    QString Nom, Version, Description;
    QDate Date;
};

// The page's well-formed records, decoded independently of the reader.
std::vector<Record> Records(const QString& page) {
    std::vector<Record> r;
    qsizetype p = page.indexOf(QStringLiteral("<!--"), 1);
    while (p >= 0) {
        const qsizetype fin = page.indexOf(QStringLiteral("-->"), p + 4);
        if (fin < 0) break;
        const QStringList champs = page.mid(p + 4, fin - p - 4).split(u'#');
        auto champ = [&](int n) { return n < champs.size() ? champs[n] : QString(); };
        const Record e{champ(0), champ(1), champ(3),
                       QDate::fromString(champ(2).trimmed(), QStringLiteral("dd/MM/yyyy"))};
        if (!e.Nom.trimmed().isEmpty() && e.Nom.size() <= 255 && !e.Version.trimmed().isEmpty() &&
            e.Version.size() <= 255 && !e.Description.trimmed().isEmpty() && e.Date.isValid())
            r.push_back(e);
        p = page.indexOf(QStringLiteral("<!--"), fin + 3);
    }
    return r;
}

// The merge rule applied to a copy of the list; `connus`: the names of the
// store's "Updates" values, in lower case.
std::vector<JeuSerie> Fusion(std::vector<JeuSerie> liste, const std::vector<Record>& records,
                             QSet<QString> connus) {
    for (std::size_t k = 1; k < liste.size(); ++k) connus.insert(liste[k].Nom.toLower());
    for (const Record& e : records) {
        auto j = std::find_if(liste.begin() + 1, liste.end(),
                              [&](const JeuSerie& x) { return x.Nom == e.Nom; });
        if (j == liste.end()) {
            if (static_cast<int>(liste.size()) - 1 >= NombreJeuxMax) continue;
            if (!connus.contains(e.Nom.toLower())) {
                if (connus.size() >= NombreJeuxMax) continue;
                connus.insert(e.Nom.toLower());
            }
            JeuSerie n;
            n.Nom = e.Nom;
            n.DerniereVersion = e.Version;
            n.DateDerniereVersion = e.Date;
            n.Description = e.Description;
            liste.push_back(n);
            continue;
        }
        j->Description = e.Description;
        if (e.Date > j->DateDerniereVersion) j->DateDerniereVersion = e.Date;
        if (QString::compare(e.Version, j->DerniereVersion) > 0) j->DerniereVersion = e.Version;
    }
    return liste;
}

QString Decrire(const JeuSerie& j) {
    return QStringLiteral("[%1|%2|%3|%4|%5|%6]")
        .arg(j.Nom.left(40), j.DerniereVersion.left(20), j.DateDerniereVersion.toString(),
             j.Description.left(40), j.VersionInstallee, j.DateInstallee.toString());
}

bool Egaux(const JeuSerie& a, const JeuSerie& b) {
    return a.Nom == b.Nom && a.Description == b.Description &&
           a.VersionInstallee == b.VersionInstallee && a.DateInstallee == b.DateInstallee &&
           a.DerniereVersion == b.DerniereVersion && a.DateDerniereVersion == b.DateDerniereVersion;
}

// The store file decoded independently of the store: "K" lines name a key by
// its percent-encoded parts, the "V" lines after it its values; keys and value
// names without regard to case. Key path -> value name -> text.
using Contenu = QMap<QString, QMap<QString, QString>>;
QString Decode(const QByteArray& b) {
    return b == "-" ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(b));
}
Contenu Magasin() {
    Contenu c;
    QString cle;
    for (const QByteArray& brute :
         Banc::LireFichier(Plateforme::Registre::FichierMagasin()).split('\n')) {
        const QByteArray ligne = brute.trimmed();
        if (ligne.startsWith("K ")) {
            QStringList parties;
            for (const QByteArray& p : ligne.mid(2).split(' '))
                if (!p.isEmpty()) parties << Decode(p);
            cle = parties.join(u'\\').toLower();
            c[cle];
        } else if (ligne.startsWith("V ")) {
            const QList<QByteArray> champs = ligne.mid(2).split(' ');
            VERIFIER(champs.size() == 2, QString::fromUtf8(ligne.left(200)));
            c[cle][Decode(champs[0]).toLower()] = Decode(champs[1]);
        }
    }
    return c;
}

std::vector<JeuSerie> ListeDeDepart;
QByteArray MagasinDeDepart;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    // A program that knows its built-in list and has found itself installed.
    CreationCleRegistre(CleProduit);
    EcritureValeurRegistre(CleProduit, NomValeur::Version,
                           QStringLiteral("Version 6.05 du 01/01/2010"));
    LectureListeIntegree();
    RechercheJeuxInstalles();
    ListeDeDepart = ListeJeux;
    MagasinDeDepart = Banc::LireFichier(Plateforme::Registre::FichierMagasin());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The page as the download gives it: text, cut at the limit.
    const QString page = QString::fromUtf8(Banc::Octets(data, size)).left(LongueurPageListe);
    ListeJeux = ListeDeDepart;
    NombreJeux = static_cast<std::int16_t>(ListeJeux.size() - 1);
    Banc::EcrireFichier(Plateforme::Registre::FichierMagasin(), MagasinDeDepart);
    Plateforme::Registre::Recharger();
    const Contenu avant = Magasin();

    const std::vector<Record> records = Records(page);
    const QString mises = CleMises.toLower();
    const QStringList noms = avant.value(mises).keys();
    const std::vector<JeuSerie> attendue =
        Fusion(ListeDeDepart, records, QSet<QString>(noms.begin(), noms.end()));
    LectureListeInternet(page);

    VERIFIER(NombreJeux == static_cast<int>(ListeJeux.size()) - 1, QString::number(NombreJeux));
    VERIFIER(
        ListeJeux.size() >= ListeDeDepart.size(),
        QStringLiteral("%1 titles, %2 before").arg(ListeJeux.size()).arg(ListeDeDepart.size()));
    for (std::size_t k = 1; k < ListeDeDepart.size(); ++k) {
        const JeuSerie& a = ListeDeDepart[k];
        const JeuSerie& b = ListeJeux[k];
        VERIFIER(b.Nom == a.Nom && b.VersionInstallee == a.VersionInstallee &&
                     b.DateInstallee == a.DateInstallee,
                 QStringLiteral("title %1 lost: %2 became %3").arg(k).arg(Decrire(a), Decrire(b)));
        VERIFIER(QString::compare(b.DerniereVersion, a.DerniereVersion) >= 0 &&
                     b.DateDerniereVersion >= a.DateDerniereVersion,
                 QStringLiteral("went down: %1 became %2").arg(Decrire(a), Decrire(b)));
    }
    for (std::size_t k = ListeDeDepart.size(); k < ListeJeux.size(); ++k) {
        const JeuSerie& j = ListeJeux[k];
        VERIFIER(std::any_of(records.begin(), records.end(),
                             [&](const Record& e) { return e.Nom == j.Nom; }),
                 QStringLiteral("new title from no well-formed record: ") + Decrire(j));
        VERIFIER(!j.Nom.trimmed().isEmpty() && j.Nom.size() <= 255, Decrire(j));
    }
    VERIFIER(
        ListeJeux.size() == attendue.size(),
        QStringLiteral("%1 titles, the page gives %2").arg(ListeJeux.size()).arg(attendue.size()));
    for (std::size_t k = 1; k < attendue.size(); ++k)
        VERIFIER(Egaux(ListeJeux[k], attendue[k]),
                 QStringLiteral("title %1 is %2, the page gives %3")
                     .arg(k)
                     .arg(Decrire(ListeJeux[k]), Decrire(attendue[k])));

    // Remembered in the store, read back from its file.
    SynchronisationMisesAJour();
    Plateforme::Registre::Recharger();
    const Contenu apres = Magasin();
    VERIFIER(apres.keys() == avant.keys(),
             QStringLiteral("the store's keys changed: %1 keys, %2 before")
                 .arg(apres.size())
                 .arg(avant.size()));
    for (auto it = avant.begin(); it != avant.end(); ++it)
        if (it.key() != mises)
            VERIFIER(apres[it.key()] == it.value(), QStringLiteral("key changed: ") + it.key());
    // One value per title (names that differ only in case share theirs), at
    // the greatest version any of them has, and no other value.
    QMap<QString, QString> valeurs = avant[mises];
    for (int k = 1; k <= NombreJeux; ++k) {
        QString& v = valeurs[ListeJeux[k].Nom.toLower()];
        if (QString::compare(ListeJeux[k].DerniereVersion, v) > 0) v = ListeJeux[k].DerniereVersion;
    }
    for (auto it = valeurs.begin(); it != valeurs.end(); ++it)
        VERIFIER(apres[mises].value(it.key(), QStringLiteral("<absent>")) == it.value(),
                 QStringLiteral("Updates value %1 is %2, the list gives %3")
                     .arg(it.key().left(60),
                          apres[mises].value(it.key(), QStringLiteral("<absent>")).left(20),
                          it.value().left(20)));
    VERIFIER(apres[mises].size() == valeurs.size(), QStringLiteral("%1 Updates values, %2 titles")
                                                        .arg(apres[mises].size())
                                                        .arg(valeurs.size()));
    VERIFIER(
        NombreJeux <= NombreJeuxMax && apres[mises].size() <= NombreJeuxMax,
        QStringLiteral("%1 titles, %2 Updates values").arg(NombreJeux).arg(apres[mises].size()));
    // Every title's own entry reads back through the program's store (whose
    // reads hold 255 characters: a longer version is only written).
    for (int k = 1; k <= NombreJeux; ++k) {
        if (valeurs[ListeJeux[k].Nom.toLower()].size() >= LongueurTamponRegistre) continue;
        QString v;
        VERIFIER(
            LectureValeurRegistre(CleMises, ListeJeux[k].Nom, v) == ResultatRegistre::Succes &&
                v == valeurs[ListeJeux[k].Nom.toLower()],
            QStringLiteral("title %1 reads back %2").arg(ListeJeux[k].Nom.left(60), v.left(20)));
    }
    return 0;
}
