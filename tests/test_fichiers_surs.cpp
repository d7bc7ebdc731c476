/*
 * Checks that a file is replaced entirely or not at all, that reads are bounded and refuse what is
 * not a regular file, that text survives the trip through Windows-1252, and that leftover
 * temporaries are cleared. Each test works on real files, links and FIFOs in its own temporary
 * folders, then compares both the content and the full list of entries, so a stray temporary shows
 * up as a failure. Write failures are provoked through a simulated fault, a global setting that
 * must be put back to -1 after use.
 */
#include "platform/Fichiers.h"
#include "tests/Outils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Plateforme;

namespace {

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

// A failed ASSERT returns from this helper only; the calling test goes on. The destructor of QFile
// closes the file, so the bytes are in place when the helper returns.
void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(octets), octets.size());
}

// Every entry of a folder, hidden ones included.
QStringList Entrees(const QString& dossier) {
    // System is what makes FIFOs show up in the list.
    QStringList e = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot);
    // Sorts by character code, so a name with a leading dot comes first and capitals come before
    // small letters. Some tests rely on that order.
    e.sort();
    return e;
}

// The peak of the process so far, in kilobytes on Linux. It never goes down, so only the growth
// between two calls has a meaning.
long MemoireMaximaleKo() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A name that the program's temporaries would carry, for a process that is
// long gone (beyond any process number the system hands out).
QString TemporaireOrphelin(const QString& fichier) {
    // The pattern is a dot, the name of the target, the marker, a process number, a hyphen and six
    // characters.
    return u'.' + fichier + QStringLiteral(".~vorlia-2147483646-AbC123");
}

} // namespace

TEST(RemplacementDeFichier, EcritLeToutEtNeLaisseRienACote) {
    const QString dossier = DossierTemporaire(QStringLiteral("remplacement"));
    const QString chemin = dossier + QStringLiteral("/VORLIA.SCS");
    ASSERT_TRUE(RemplacerFichier(chemin, "premier"));
    EXPECT_EQ(Contenu(chemin), QByteArray("premier"));
    // The content grows, then shrinks to nothing: overwriting in place without truncating would
    // leave old bytes behind. An empty content is a valid replacement, not an error.
    ASSERT_TRUE(RemplacerFichier(chemin, QByteArray(100000, 'x')));
    EXPECT_EQ(Contenu(chemin), QByteArray(100000, 'x'));
    ASSERT_TRUE(RemplacerFichier(chemin, QByteArray()));
    EXPECT_EQ(QFileInfo(chemin).size(), 0);
    EXPECT_EQ(Entrees(dossier), QStringList{QStringLiteral("VORLIA.SCS")});
}

TEST(RemplacementDeFichier, LesDroitsDuFichierRestent) {
    const QString chemin = DossierTemporaire(QStringLiteral("droits")) + QStringLiteral("/f");
    Ecrire(chemin, "ancien");
    // A mode that a newly created file is unlikely to get by default, so that it can only come
    // from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), 0640), 0);
    ASSERT_TRUE(RemplacerFichier(chemin, "nouveau"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(chemin).constData(), &st), 0);
    // The mask drops the file type that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(RemplacementDeFichier, UnEchecLaisseLAncienFichierOctetPourOctet) {
    struct Cas {
        const char* nom;
        // The content is 10000 bytes long, so 9999 fails on the very last one.
        qint64 panne; // bytes written before the failure; -1 none
        bool dossierAbsent;
    };
    for (const Cas& c : {Cas{"rien d'écrit", 0, false}, Cas{"au milieu", 3000, false},
                         Cas{"dernier octet", 9999, false}, Cas{"dossier absent", -1, true}}) {
        SCOPED_TRACE(c.nom);
        const QString dossier = DossierTemporaire(QStringLiteral("echec"));
        // In the last case the parent folder does not exist. The call must fail by itself there,
        // without creating the folder.
        const QString chemin = (c.dossierAbsent ? dossier + QStringLiteral("/absent") : dossier) +
                               QStringLiteral("/registre");
        if (!c.dossierAbsent) Ecrire(chemin, "ancien contenu\n");
        SimulerPanneRemplacement(c.panne);
        EXPECT_FALSE(RemplacerFichier(chemin, QByteArray(10000, 'n')));
        // No fixture resets the fault here, so it is switched off right after the call. The call
        // is checked with EXPECT because an ASSERT would leave the test with the fault still set.
        SimulerPanneRemplacement(-1);
        if (c.dossierAbsent) {
            EXPECT_FALSE(QFileInfo::exists(chemin));
            EXPECT_TRUE(Entrees(dossier).isEmpty());
        } else {
            EXPECT_EQ(Contenu(chemin), QByteArray("ancien contenu\n"));
            // A half-written temporary must be gone too, not just kept away from the target.
            EXPECT_EQ(Entrees(dossier), QStringList{QStringLiteral("registre")});
        }
    }
}

TEST(RemplacementDeFichier, NeRemplaceNiDossierNiPeripherique) {
    const QString dossier = DossierTemporaire(QStringLiteral("pasunfichier"));
    const QString sousDossier = dossier + QStringLiteral("/VORLIA.SCS");
    ASSERT_TRUE(QDir().mkpath(sousDossier));
    const QString fifo = dossier + QStringLiteral("/tube");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString lien = dossier + QStringLiteral("/zero");
    // The link itself looks harmless: only a check that follows it finds the device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), lien));
    for (const QString& chemin : {sousDossier, fifo, lien}) {
        SCOPED_TRACE(chemin.toStdString());
        EXPECT_FALSE(RemplacerFichier(chemin, "x"));
    }
    // A refusal must also leave the existing entries as they were; a rename over the link would
    // have turned it into a regular file.
    EXPECT_TRUE(QFileInfo(sousDossier).isDir());
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(Entrees(dossier), (QStringList{QStringLiteral("VORLIA.SCS"), QStringLiteral("tube"),
                                             QStringLiteral("zero")}));
}

TEST(RemplacementDeFichier, UnLienResteUnLienEtSaCibleEstRemplacee) {
    // Link and target live in different folders, so a temporary forgotten on either side is seen.
    const QString dossierLien = DossierTemporaire(QStringLiteral("lien"));
    const QString dossierCible = DossierTemporaire(QStringLiteral("cible"));
    const QString cible = dossierCible + QStringLiteral("/registre");
    Ecrire(cible, "ancien");
    const QString lien = dossierLien + QStringLiteral("/registre");
    ASSERT_TRUE(QFile::link(cible, lien));
    ASSERT_TRUE(RemplacerFichier(lien, "nouveau"));
    // Renaming the new file onto the link's own path would destroy the link and leave the target
    // with its old content.
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(Contenu(cible), QByteArray("nouveau"));
    EXPECT_EQ(Entrees(dossierLien), QStringList{QStringLiteral("registre")});
    EXPECT_EQ(Entrees(dossierCible), QStringList{QStringLiteral("registre")});
}

TEST(RemplacementDeFichier, UneEcritureAbandonneeNeLaissePasDeTemporaire) {
    const QString dossier = DossierTemporaire(QStringLiteral("abandon"));
    const QString chemin = dossier + QStringLiteral("/partie.CAS");
    Ecrire(chemin, "avant");
    {
        // The inner block matters: the destructor is what discards the unfinished writing, so the
        // checks on the folder come after it.
        EcritureRemplacante e(chemin);
        ASSERT_TRUE(e.Ouverte());
        ASSERT_TRUE(e.Ecrire("moitié"));
        EXPECT_EQ(Entrees(dossier).size(), 2); // the file and its temporary
        // The first entry is the temporary, since its leading dot sorts before the "p" of the
        // target.
        EXPECT_TRUE(EstTemporaire(Entrees(dossier).first()));
    } // never validated
    EXPECT_EQ(Contenu(chemin), QByteArray("avant"));
    EXPECT_EQ(Entrees(dossier), QStringList{QStringLiteral("partie.CAS")});
}

TEST(LectureBornee, SeulUnFichierOrdinaireDeTailleAdmiseEstLu) {
    const QString dossier = DossierTemporaire(QStringLiteral("lecture"));
    const QString ordinaire = dossier + QStringLiteral("/ordinaire");
    // The limit passed below is 9472 and is inclusive; the next file exceeds it by one byte.
    Ecrire(ordinaire, QByteArray(9472, 'a'));
    const QString tropGrand = dossier + QStringLiteral("/trop-grand");
    Ecrire(tropGrand, QByteArray(9473, 'a'));
    const QString enorme = dossier + QStringLiteral("/enorme");
    {
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sets the length without writing data, so the file takes almost no disk space but would
        // fill memory if it were read whole.
        ASSERT_TRUE(f.resize(qint64(4) * 1024 * 1024 * 1024)); // sparse, 4 GiB
    }
    const QString fifo = dossier + QStringLiteral("/tube");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString lienZero = dossier + QStringLiteral("/zero");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), lienZero));
    const QString vide = dossier + QStringLiteral("/vide");
    Ecrire(vide, QByteArray());

    struct Cas {
        QString chemin;
        Lecture etat;
        qint64 taille;
    };
    // Taken before the reads so that the peak reached by earlier tests is not counted.
    const long avant = MemoireMaximaleKo();
    QElapsedTimer t;
    t.start();
    // /dev/null is refused although reading it would give an empty content, unlike the empty
    // regular file, which is read. A path that goes through a regular file as if it were a folder
    // counts as absent, not as unreadable.
    for (const Cas& c : {Cas{ordinaire, Lecture::Lue, 9472}, Cas{vide, Lecture::Lue, 0},
                         Cas{tropGrand, Lecture::Illisible, 0}, Cas{enorme, Lecture::Illisible, 0},
                         Cas{fifo, Lecture::Illisible, 0}, Cas{lienZero, Lecture::Illisible, 0},
                         Cas{QStringLiteral("/dev/zero"), Lecture::Illisible, 0},
                         Cas{QStringLiteral("/dev/null"), Lecture::Illisible, 0},
                         Cas{dossier, Lecture::Illisible, 0},
                         Cas{dossier + QStringLiteral("/absent"), Lecture::Absente, 0},
                         Cas{ordinaire + QStringLiteral("/dessous"), Lecture::Absente, 0}}) {
        SCOPED_TRACE(c.chemin.toStdString());
        const FichierLu lu = LireFichier(c.chemin, 9472);
        EXPECT_EQ(lu.etat, c.etat);
        // A refused file yields no bytes at all, not the part that would fit the limit.
        EXPECT_EQ(lu.octets.size(), c.taille);
    }
    // Nothing waited on the FIFO, nothing read the devices or the sparse file.
    EXPECT_LT(t.elapsed(), 2000);
    // Both values are in kilobytes, so the peak may grow by less than 64 MiB.
    EXPECT_LT(MemoireMaximaleKo() - avant, 64 * 1024);
}

TEST(LectureBornee, UnFichierDEnregistrementsIllisibleNEstPasOuvert) {
    const QString dossier = DossierTemporaire(QStringLiteral("enregistrements"));
    const QString fifo = dossier + QStringLiteral("/tube");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString grand = dossier + QStringLiteral("/grand");
    // One byte more than a record of 128, which serves both the size limit and the rounding of the
    // count.
    Ecrire(grand, QByteArray(129, 'a'));
    for (const QString& chemin : {fifo, grand, dossier, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(chemin.toStdString());
        // The last argument is the largest size accepted: 129 bytes are refused with 128 here and
        // accepted with 129 below.
        FichierEnregistrements f(chemin, 128, FichierEnregistrements::Mode::Lecture, 128);
        EXPECT_FALSE(f.Ouvert());
        // An object that did not open stays usable: it counts no records and its reads fail.
        EXPECT_EQ(f.NombreEnregistrements(), 0);
        EXPECT_FALSE(f.Lire(1));
    }
    FichierEnregistrements f(grand, 128, FichierEnregistrements::Mode::Lecture, 129);
    EXPECT_TRUE(f.Ouvert());
    // The count rounds up: 129 bytes make one full record and one of a single byte.
    EXPECT_EQ(f.NombreEnregistrements(), 2);
}

TEST(Ansi, CeQuiTientDansWindows1252) {
    struct Cas {
        QString texte;
        bool ansi;
        // The first character that has no Windows-1252 code, empty when all of them have one.
        QString premier;
    };
    // The second row holds characters that Windows-1252 puts between 0x80 and 0x9F, where Latin-1
    // has control codes. The emoji takes two UTF-16 units and must come back whole, not as half a
    // pair.
    for (const Cas& c : {
             Cas{QStringLiteral("Léa Müller-Æsø"), true, QString()},
             Cas{QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"), true, QString()},
             Cas{QString(), true, QString()},
             Cas{QStringLiteral("Ω"), false, QStringLiteral("Ω")},
             Cas{QStringLiteral("Léa Ωmega"), false, QStringLiteral("Ω")},
             Cas{QStringLiteral("Дмитрий"), false, QStringLiteral("Д")},
             Cas{QStringLiteral("ab\U0001F600c"), false, QStringLiteral("\U0001F600")},
             Cas{QStringLiteral("Ł"), false, QStringLiteral("Ł")},
         }) {
        SCOPED_TRACE(c.texte.toStdString());
        EXPECT_EQ(EstAnsi(c.texte), c.ansi);
        EXPECT_EQ(PremierCaractereNonAnsi(c.texte), c.premier);
        if (c.ansi) {
            // Only asked of texts that fit, as the others cannot come back unchanged.
            EXPECT_EQ(DepuisAnsi(VersAnsi(c.texte)), c.texte);
        }
    }
    // Every byte reads back as itself.
    QByteArray tous;
    // Includes 0, which must not end the text, and the five values such as 0x81 to which
    // Windows-1252 assigns no character.
    for (int o = 0; o < 256; ++o) tous.append(static_cast<char>(o));
    EXPECT_EQ(VersAnsi(DepuisAnsi(tous)), tous);
    EXPECT_TRUE(EstAnsi(DepuisAnsi(tous)));
}

TEST(Temporaires, SeulsLesRestesDuProgrammeSontSupprimes) {
    const QString dossier = DossierTemporaire(QStringLiteral("restes"));
    // The third name carries the number of this very process: it is removed although that process
    // is running, while the number of another running process protects its file.
    const QStringList restes = {TemporaireOrphelin(QStringLiteral("VORLIA.SCS")),
                                TemporaireOrphelin(QStringLiteral("registre")),
                                QStringLiteral(".partie.CAS.~vorlia-%1-zzzzzz").arg(::getpid())};
    // Files of the player's, others' temporaries, near misses of the pattern
    // and a temporary of a copy of the game that is still running.
    const QStringList gardes = {
        QStringLiteral("VORLIA.SCS"),
        QStringLiteral("registre"),
        QStringLiteral("~zut.tmp"),
        QStringLiteral("VORLIA.SCS.AbC123"),
        QStringLiteral(".VORLIA.SCS.~vorlia-12-AbC12"),
        QStringLiteral("VORLIA.SCS.~vorlia-2147483646-AbC123"),
        QStringLiteral(".VORLIA.SCS.~vorlia-x-AbC123"),
        QStringLiteral(".VORLIA.SCS.~vorlia-2147483646-AbC123.bak"),
        QStringLiteral(".VORLIA.SCS.~vorlia-1-AbC123"), // process 1 is always running
    };
    // Each file contains its own name, so that a kept file can later be checked for content as
    // well as presence. The near misses differ by one detail each, such as five final characters,
    // no leading dot or an added suffix.
    for (const QString& n : restes + gardes) Ecrire(dossier + u'/' + n, n.toUtf8());
    // A folder and a link named like temporaries are not files of the game.
    const QString dossierPiege = TemporaireOrphelin(QStringLiteral("dossier"));
    ASSERT_TRUE(QDir().mkpath(dossier + u'/' + dossierPiege));
    const QString cible = DossierTemporaire(QStringLiteral("cible")) + QStringLiteral("/garde");
    Ecrire(cible, "garde");
    // The name fits the pattern and the process is gone, so nothing but its being a link can save
    // it.
    const QString lienPiege = TemporaireOrphelin(QStringLiteral("lien"));
    ASSERT_TRUE(QFile::link(cible, dossier + u'/' + lienPiege));

    for (const QString& n : restes) EXPECT_TRUE(EstTemporaire(n)) << n.toStdString();
    // The returned count covers the files removed, not the folder and the link that were passed
    // over.
    EXPECT_EQ(SupprimerTemporairesRestants(dossier), restes.size());
    QStringList attendus = gardes;
    attendus << dossierPiege << lienPiege;
    attendus.sort();
    EXPECT_EQ(Entrees(dossier), attendus);
    for (const QString& n : gardes) EXPECT_EQ(Contenu(dossier + u'/' + n), n.toUtf8());
    // Neither the link nor what it points to may be removed.
    EXPECT_EQ(Contenu(cible), QByteArray("garde"));
    // A second pass finds nothing, and a folder that does not exist gives 0 too.
    EXPECT_EQ(SupprimerTemporairesRestants(dossier), 0);
    EXPECT_EQ(SupprimerTemporairesRestants(dossier + QStringLiteral("/absent")), 0);
    EXPECT_EQ(SupprimerTemporairesRestants(QString()), 0);
}
