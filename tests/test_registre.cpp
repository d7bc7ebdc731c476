/*
 * Checks the registry emulation kept in a text file, through the storage functions that take whole
 * key paths and through the lower-level calls on open keys. Each registry test starts on a fresh
 * store, and Recharger stands for a new launch by making the next reads come from the file.
 * Results tell failures apart: -1 when the key cannot be opened, -2 when a read, write or creation
 * is refused. The last part covers path building, the probe for writable folders and the rule that
 * an unchanged value does not rewrite the store.
 */
#include "platform/Registre.h"
#include "storage/Registre.h"
#include "tests/Outils.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace R = Plateforme::Registre;

namespace {

const QString Famille = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orbelune");

class Registre : public ::testing::Test {
  protected:
    void SetUp() override { NouveauRegistre(); }
};

// Builds a path of the given number of parts, the root included: 3 gives HKEY_CURRENT_USER\k1\k2.
QString Chemin(int parties) {
    QStringList p{QStringLiteral("HKEY_CURRENT_USER")};
    for (int k = 1; k < parties; ++k) p << QStringLiteral("k%1").arg(k);
    return p.join(u'\\');
}

} // namespace

// Blanks around the path, doubled or trailing separators and the case of key and value names must
// all be ignored, so the value written under the clean path is found.
TEST_F(Registre, UnCheminMalEcritOuvreLaMemeCle) {
    ASSERT_EQ(CreationCleRegistre(Famille), 0);
    ASSERT_EQ(EcritureValeurRegistre(Famille, QStringLiteral("date"), QStringLiteral("01/02/2003")),
              0);
    QString v;
    EXPECT_EQ(LectureValeurRegistre(QStringLiteral("  hkey_current_user\\Software\\\\orbelune\\ "),
                                    QStringLiteral("DATE"), v),
              0);
    EXPECT_EQ(v, QStringLiteral("01/02/2003"));
}

// The limit of 32 parts counts the root. One part more is refused both for opening and for
// creating.
TEST_F(Registre, TrenteTroisPartiesSontRefusees) {
    EXPECT_EQ(CreationCleRegistre(Chemin(32)), 0);
    EXPECT_NE(OuvertureCleRegistre(Chemin(32)), -1);
    EXPECT_EQ(OuvertureCleRegistre(Chemin(33)), -1);
    EXPECT_EQ(CreationCleRegistre(Chemin(33)), -1);
}

// Opening and creating follow different rules: the machine root can be opened, but creating a key
// under it gives -2. A root of unknown name cannot be opened at all.
TEST_F(Registre, LesClesNeSeCreentQueSousLUtilisateur) {
    EXPECT_EQ(CreationCleRegistre(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orbelune")), -2);
    const std::int32_t racine = OuvertureCleRegistre(QStringLiteral("HKEY_LOCAL_MACHINE"));
    EXPECT_NE(racine, -1);
    EXPECT_EQ(OuvertureCleRegistre(QStringLiteral("HKEY_NOWHERE\\Software")), -1);
}

// The first levels of the path exist and only the later ones are missing, so any key opened on the
// way down must be closed again when the walk fails. A successful open leaves exactly one key
// open, though its path has several parts.
TEST_F(Registre, UnNiveauManquantNeLaisseAucuneCleOuverte) {
    ASSERT_EQ(CreationCleRegistre(Famille), 0);
    const int avant = R::NombreClesOuvertes();
    EXPECT_EQ(OuvertureCleRegistre(Famille + QStringLiteral("\\Vorlia\\Absente")), -1);
    EXPECT_EQ(R::NombreClesOuvertes(), avant);
    const std::int32_t cle = OuvertureCleRegistre(Famille);
    EXPECT_EQ(R::NombreClesOuvertes(), avant + 1);
    EXPECT_EQ(FermetureCleRegistre(cle), 0);
    EXPECT_EQ(R::NombreClesOuvertes(), avant);
}

TEST_F(Registre, ValeursEtLimiteDuTampon) {
    ASSERT_EQ(CreationCleRegistre(Famille), 0);
    struct Cas {
        int longueur;
        std::int32_t lecture;
    };
    // A read takes at most 255 characters, while a longer value can still be written. The é takes
    // two bytes in UTF-8, so 255 of them passing shows that characters are counted and not such
    // bytes.
    for (const Cas c : {Cas{0, 0}, Cas{1, 0}, Cas{255, 0}, Cas{256, -2}, Cas{300, -2}}) {
        const QString valeur(c.longueur, u'é');
        ASSERT_EQ(EcritureValeurRegistre(Famille, QStringLiteral("v"), valeur), 0);
        QString lu = QStringLiteral("ancien");
        EXPECT_EQ(LectureValeurRegistre(Famille, QStringLiteral("v"), lu), c.lecture) << c.longueur;
        // A failed read leaves the caller's text as it was, so a default put there beforehand
        // survives.
        EXPECT_EQ(lu, c.lecture == 0 ? valeur : QStringLiteral("ancien")) << c.longueur;
    }
    QString lu = QStringLiteral("garde");
    // A missing value gives -2 and a missing key -1.
    EXPECT_EQ(LectureValeurRegistre(Famille, QStringLiteral("absente"), lu), -2);
    EXPECT_EQ(lu, QStringLiteral("garde"));
    EXPECT_EQ(LectureValeurRegistre(Famille + QStringLiteral("\\Absente"), QStringLiteral("v"), lu),
              -1);
    EXPECT_EQ(
        EcritureValeurRegistre(Famille + QStringLiteral("\\Absente"), QStringLiteral("v"), lu), -1);
}

// Accents and blanks must come through the file unchanged. The names are asked for in another case
// than they were written, so matching without case must also work on a store just read from disk.
TEST_F(Registre, LesValeursSurviventAUnNouveauLancement) {
    ASSERT_EQ(CreationCleRegistre(Famille + QStringLiteral("\\Vorlia")), 0);
    ASSERT_EQ(EcritureValeurRegistre(Famille + QStringLiteral("\\Vorlia"),
                                     QStringLiteral("répertoire"), QStringLiteral("/jeux/é è/")),
              0);
    R::Recharger();
    QString v;
    EXPECT_EQ(LectureValeurRegistre(Famille + QStringLiteral("\\vorlia"),
                                    QStringLiteral("Répertoire"), v),
              0);
    EXPECT_EQ(v, QStringLiteral("/jeux/é è/"));
}

// The store is text with one key or value per line, so names and values have to be escaped when
// written. Without that, the line breaks in the third name would open the product key again and
// set its version to 0.
TEST_F(Registre, UnNomVenuDuDehorsNeTouchePasAUneAutreCle) {
    const QString produit = Famille + QStringLiteral("\\Vorlia");
    const QString updates = Famille + QStringLiteral("\\Updates");
    ASSERT_EQ(CreationCleRegistre(produit), 0);
    ASSERT_EQ(CreationCleRegistre(updates), 0);
    ASSERT_EQ(
        EcritureValeurRegistre(produit, QStringLiteral("version"), QStringLiteral("Version 6.07")),
        0);
    // Names that try to reach the product key's value through separators and
    // the store's own syntax.
    for (const QString& nom :
         {QStringLiteral("..\\Vorlia\\version"), QStringLiteral("\\Vorlia\\version"),
          QStringLiteral("x\nK HKEY_CURRENT_USER Software Orbelune Vorlia\nV version 0"),
          QStringLiteral("version/../.."), QStringLiteral("- -"), QStringLiteral("%41")}) {
        // The value carries a line of the store's syntax too, so both halves of the entry are
        // tested.
        ASSERT_EQ(EcritureValeurRegistre(updates, nom, QStringLiteral("9.99\nV version pirate")),
                  0);
        // Reading back from the file is what brings out an escaping mistake, since the copy in
        // memory never goes through the text form.
        R::Recharger();
        QString v;
        ASSERT_EQ(LectureValeurRegistre(updates, nom, v), 0);
        EXPECT_EQ(v, QStringLiteral("9.99\nV version pirate"));
    }
    QString v;
    EXPECT_EQ(LectureValeurRegistre(produit, QStringLiteral("version"), v), 0);
    EXPECT_EQ(v, QStringLiteral("Version 6.07"));
    // The separators in the names above must not have been taken as a path and created a key.
    EXPECT_EQ(OuvertureCleRegistre(Famille + QStringLiteral("\\Vorlia\\version")), -1);
}

// A write that fails returns -2 and leaves the file byte for byte as it was. The store in memory
// must fall back as well, or a later successful write would save a value already reported as
// refused.
TEST_F(Registre, UnePanneEnPleineEcritureLaisseLAncienContenu) {
    const QString produit = Famille + QStringLiteral("\\Vorlia");
    ASSERT_EQ(CreationCleRegistre(produit), 0);
    ASSERT_EQ(EcritureValeurRegistre(produit, QStringLiteral("joueur"), QStringLiteral("Ancien")),
              0);
    QFile f(R::FichierMagasin());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray avant = f.readAll();
    f.close();
    R::SimulerPanneEcriture(20);
    EXPECT_EQ(EcritureValeurRegistre(produit, QStringLiteral("joueur"), QStringLiteral("Nouveau")),
              -2);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    f.close();
    // Only the store itself may remain in its folder. Hidden files are counted because temporary
    // files may have names that start with a dot.
    EXPECT_EQ(QDir(QFileInfo(R::FichierMagasin()).absolutePath())
                  .entryList(QDir::Files | QDir::Hidden)
                  .size(),
              1);
    // Reloading proves that the earlier content can still be parsed and is not merely present.
    R::Recharger();
    QString v;
    EXPECT_EQ(LectureValeurRegistre(produit, QStringLiteral("joueur"), v), 0);
    EXPECT_EQ(v, QStringLiteral("Ancien"));
    // The store in memory agrees with the file.
    EXPECT_EQ(EcritureValeurRegistre(produit, QStringLiteral("joueur"), QStringLiteral("Nouveau")),
              0);
    R::Recharger();
    EXPECT_EQ(LectureValeurRegistre(produit, QStringLiteral("joueur"), v), 0);
    EXPECT_EQ(v, QStringLiteral("Nouveau"));
}

TEST_F(Registre, UnFichierAbimeNeFaitPasTomberLeJeu) {
    QFile f(R::FichierMagasin());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lines without a name, with too many parts, with broken % escapes or with control bytes come
    // before a good key and value. Reading must skip them and still reach the last line, where %2F
    // stands for a slash.
    f.write("K HKEY_CURRENT_USER Software\nV\nV a b c\nV %zz %\nK\n\x01\x02garbage\nK "
            "HKEY_CURRENT_USER "
            "Software Orbelune\nV date 01%2F01%2F2000\n");
    // Closed before the reload so that the buffered bytes are on disk.
    f.close();
    R::Recharger();
    QString v;
    EXPECT_EQ(LectureValeurRegistre(Famille, QStringLiteral("date"), v), 0);
    EXPECT_EQ(v, QStringLiteral("01/01/2000"));
}

// Only direct subkeys are listed: Profond lies one level below Vorlia and must not appear.
TEST_F(Registre, SousClesEnumerees) {
    for (const char* t : {"Vorlia", "Updates", "Kalmerie"})
        ASSERT_EQ(CreationCleRegistre(Famille + u'\\' + QLatin1String(t)), 0);
    ASSERT_EQ(CreationCleRegistre(Famille + QStringLiteral("\\Vorlia\\Profond")), 0);
    const std::int32_t cle = OuvertureCleRegistre(Famille);
    QStringList noms;
    QString nom;
    // The index goes up from 0 until a call no longer succeeds, which is how the end of the list
    // is found.
    for (std::uint32_t i = 0; R::EnumererSousCle(cle, i, &nom, 255) == R::Succes; ++i) noms << nom;
    FermetureCleRegistre(cle);
    // Sorted because the test does not depend on the order in which names are given.
    noms.sort();
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Kalmerie"), QStringLiteral("Updates"),
                                 QStringLiteral("Vorlia")}));
}

TEST_F(Registre, ValeursEnumerees) {
    const QString cle = Famille + QStringLiteral("\\Updates");
    // Creates the key together with a subkey, which must not be listed among the values.
    ASSERT_EQ(CreationCleRegistre(cle + QStringLiteral("\\Sous")), 0);
    for (const char* t : {"Vorlia", "KALMERIE", "Estrelle"})
        ASSERT_EQ(EcritureValeurRegistre(cle, QLatin1String(t), QStringLiteral("1")), 0);
    const std::int32_t h = OuvertureCleRegistre(cle);
    QStringList noms;
    QString nom;
    std::uint32_t i = 0;
    for (; R::EnumererValeur(h, i, &nom, 255) == R::Succes; ++i) noms << nom;
    // After the loop i is 3, one past the last value. The end of the list, a name too long for the
    // room given and a closed key each have a code of their own, so a caller can tell why the
    // listing stopped.
    EXPECT_EQ(R::EnumererValeur(h, i, &nom, 255), R::PlusDElements);
    EXPECT_EQ(R::EnumererValeur(h, 0, &nom, 6), R::DonneesTropLongues);
    FermetureCleRegistre(h);
    EXPECT_EQ(R::EnumererValeur(h, 0, &nom, 255), R::CleInvalide);
    noms.sort();
    // Names keep the case they were written in, although lookups ignore it.
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Estrelle"), QStringLiteral("KALMERIE"),
                                 QStringLiteral("Vorlia")}));
}

// A separator is added only when the folder does not end with one, and an empty folder gives a
// path from the root. Going the other way the folder keeps its final separator, and a bare file
// name has no folder.
TEST(Chemins, CheminCompletEtRepertoire) {
    EXPECT_EQ(CheminComplet(QStringLiteral("/jeux"), QStringLiteral("a.txt")),
              QStringLiteral("/jeux/a.txt"));
    EXPECT_EQ(CheminComplet(QStringLiteral("/jeux/"), QStringLiteral("a.txt")),
              QStringLiteral("/jeux/a.txt"));
    EXPECT_EQ(CheminComplet(QString(), QStringLiteral("a.txt")), QStringLiteral("/a.txt"));
    EXPECT_EQ(RepertoireDuChemin(QStringLiteral("/jeux/partie.CAS")), QStringLiteral("/jeux/"));
    EXPECT_EQ(RepertoireDuChemin(QStringLiteral("partie.CAS")), QString());
}

// EcriturePossible tries a real file, ~zut.tmp, and deletes it afterwards. It also adds the final
// separator to the caller's text, even when the answer is no.
TEST(Chemins, SondeDEcriture) {
    const QString dossier = DossierTemporaire(QStringLiteral("sonde"));
    QString texte = dossier;
    EXPECT_TRUE(EcriturePossible(texte));
    EXPECT_EQ(texte, dossier + u'/');
    EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("/~zut.tmp")));

    // A probe left behind is deleted.
    QFile reste(dossier + QStringLiteral("/~zut.tmp"));
    ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
    reste.close();
    texte = dossier + u'/';
    EXPECT_TRUE(EcriturePossible(texte));
    EXPECT_EQ(texte, dossier + u'/');
    EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("/~zut.tmp")));

    QString absent = dossier + QStringLiteral("/absent");
    EXPECT_FALSE(EcriturePossible(absent));
    EXPECT_EQ(absent, dossier + QStringLiteral("/absent/"));

    // A folder nobody may write into, root included.
    QString lectureSeule = QStringLiteral("/proc");
    // Permission bits do not stop root, so root is tested on /proc, where no ordinary file can be
    // created. Other users get a folder they may read but not write.
    if (geteuid() != 0) {
        lectureSeule = DossierTemporaire(QStringLiteral("ro"));
        QFile::setPermissions(lectureSeule, QFile::ReadOwner | QFile::ExeOwner);
    }
    EXPECT_FALSE(EcriturePossible(lectureSeule));
}

TEST_F(Registre, LaMemeValeurNeReecritPasLeFichier) {
    const QString cle = Famille + QStringLiteral("\\Vorlia");
    ASSERT_EQ(CreationCleRegistre(cle), 0);
    ASSERT_EQ(EcritureValeurRegistre(cle, QStringLiteral("langue"), QStringLiteral("1")), 0);
    ASSERT_EQ(EcritureValeurRegistre(cle, QString(), QString()), 0);
    // Saving puts a new file in place of the old one, so a changed inode number shows that a write
    // took place, even one with identical content.
    auto inode = [] {
        struct stat s {};
        return ::stat(QFile::encodeName(R::FichierMagasin()).constData(), &s) == 0 ? s.st_ino : 0;
    };
    const auto avant = inode();
    // 0 stands for a failed stat, and two failures would compare as equal.
    ASSERT_NE(avant, 0u);
    const QByteArray contenu = [] {
        QFile f(R::FichierMagasin());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_EQ(EcritureValeurRegistre(cle, QStringLiteral("langue"), QStringLiteral("1")), 0);
    EXPECT_EQ(EcritureValeurRegistre(cle, QString(), QString()), 0);
    EXPECT_EQ(inode(), avant);
    // Another text, or the same text under a name spelt otherwise, is written.
    struct Cas {
        const char* nom;
        const char* texte;
    };
    // Each case changes something in the store: the text, then the spelling of the name, then a
    // value that was not there before.
    for (const Cas c : {Cas{"langue", "2"}, Cas{"Langue", "2"}, Cas{"vide", ""}}) {
        const auto precedent = inode();
        EXPECT_EQ(EcritureValeurRegistre(cle, QString::fromUtf8(c.nom), QString::fromUtf8(c.texte)),
                  0);
        EXPECT_NE(inode(), precedent) << c.nom;
        R::Recharger();
        QString v = QStringLiteral("?");
        EXPECT_EQ(LectureValeurRegistre(cle, QString::fromUtf8(c.nom), v), 0) << c.nom;
        EXPECT_EQ(v, QString::fromUtf8(c.texte));
    }
    EXPECT_NE(contenu, QByteArray());
}
