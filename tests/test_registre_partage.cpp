// The settings store as two running copies of the game share it, with texts
// outside Windows-1252, values under a root, and files of earlier builds.

#include "platform/Registre.h"
#include "storage/Registre.h"
#include "tests/Outils.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace R = Plateforme::Registre;

namespace {

const QString Famille = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orbelune");
const QString Produit = Famille + QStringLiteral("\\Vorlia");

// The store is renewed after each test as well as before, so files written by hand or through
// separate store objects do not reach the test that follows.
class RegistrePartage : public ::testing::Test {
  protected:
    void SetUp() override { NouveauRegistre(); }
    void TearDown() override { NouveauRegistre(); }
};

// Raw bytes of the store, for checking the encoding on disk rather than what the parser makes of
// it. A file that cannot be read gives an empty array, so the contains() checks fail instead of
// passing by accident.
QByteArray Fichier() {
    QFile f(R::FichierMagasin());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One running copy of the game: its own store object on the shared file,
// with the product key open as the game keeps it.
struct Copie {
    // Two copies have only the file path in common. What one knows of the other's writes has to
    // come through the file.
    R::Magasin magasin{R::FichierMagasin()};
    R::Cle produit = 0;
    Copie() {
        // Must succeed whether the key is new or not: the first copy creates it, the later ones
        // find it already there.
        EXPECT_EQ(magasin.CreerSousCle(R::CurrentUser, QStringLiteral("Software\\Orbelune\\Vorlia"),
                                       &produit),
                  R::Succes);
    }
    int Ecrire(const QString& nom, const QString& texte) {
        return magasin.EcrireValeur(produit, nom, texte);
    }
    // The result code is dropped, so a value that cannot be read shows up as the marker text. That
    // relies on LireValeur leaving v alone when it fails. The size is passed by address and is
    // therefore set anew for each read.
    QString Lire(const QString& nom) {
        QString v = QStringLiteral("<absente>");
        std::uint32_t taille = 256;
        magasin.LireValeur(produit, nom, &v, &taille);
        return v;
    }
};

} // namespace

// Each copy loads the store before the other writes. If it then saved only what it holds in
// memory, it would erase the other's values, so a write has to take in the current file and apply
// its own change to that.
TEST_F(RegistrePartage, DeuxCopiesDuJeuGardentChacuneLeursValeurs) {
    struct Cas {
        const char* nom;
        // Makes the writes of both copies; attendu then lists the values of the product key that
        // the two copies and a later start must all find.
        std::function<void(Copie&, Copie&)> ecritures;
        std::vector<std::pair<QString, QString>> attendu;
    };
    const std::vector<Cas> cas = {
        {"une valeur chacune",
         [](Copie& a, Copie& b) {
             EXPECT_EQ(a.Ecrire(QStringLiteral("joueur"), QStringLiteral("Léa")), R::Succes);
             EXPECT_EQ(b.Ecrire(QStringLiteral("langue"), QStringLiteral(" 2")), R::Succes);
         },
         {{QStringLiteral("joueur"), QStringLiteral("Léa")},
          {QStringLiteral("langue"), QStringLiteral(" 2")}}},
        {"en alternance",
         [](Copie& a, Copie& b) {
             a.Ecrire(QStringLiteral("joueur"), QStringLiteral("A1"));
             b.Ecrire(QStringLiteral("répertoire"), QStringLiteral("/b/"));
             // By now b has added répertoire, which a has not read. This write must keep it.
             a.Ecrire(QStringLiteral("langue"), QStringLiteral("1"));
             b.Ecrire(QStringLiteral("fichier de lancement"), QStringLiteral("/b/VORLIA.SCS"));
         },
         {{QStringLiteral("joueur"), QStringLiteral("A1")},
          {QStringLiteral("répertoire"), QStringLiteral("/b/")},
          {QStringLiteral("langue"), QStringLiteral("1")},
          {QStringLiteral("fichier de lancement"), QStringLiteral("/b/VORLIA.SCS")}}},
        {"la même valeur: la dernière écrite",
         [](Copie& a, Copie& b) {
             // With the same name the last writer wins, and a must read B too once it has written
             // something else.
             a.Ecrire(QStringLiteral("joueur"), QStringLiteral("A"));
             b.Ecrire(QStringLiteral("joueur"), QStringLiteral("B"));
         },
         {{QStringLiteral("joueur"), QStringLiteral("B")}}},
        {"une clé créée par l'autre",
         [](Copie& a, Copie& b) {
             // A whole key that a has not seen: a's write afterwards must keep it along with its
             // value.
             R::Cle cle = 0;
             EXPECT_EQ(b.magasin.CreerSousCle(R::CurrentUser,
                                              QStringLiteral("Software\\Orbelune\\Updates"), &cle),
                       R::Succes);
             EXPECT_EQ(
                 b.magasin.EcrireValeur(cle, QStringLiteral("Estrelle"), QStringLiteral("6.12")),
                 R::Succes);
             b.magasin.FermerCle(cle);
             a.Ecrire(QStringLiteral("joueur"), QStringLiteral("A"));
         },
         {{QStringLiteral("joueur"), QStringLiteral("A")}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        NouveauRegistre();
        // Both copies started and read the store before either wrote.
        Copie a;
        Copie b;
        EXPECT_EQ(a.Lire(QStringLiteral("joueur")), QStringLiteral("<absente>"));
        EXPECT_EQ(b.Lire(QStringLiteral("joueur")), QStringLiteral("<absente>"));
        c.ecritures(a, b);
        // A third start finds every value.
        Copie suivante;
        for (const auto& [nom, valeur] : c.attendu)
            EXPECT_EQ(suivante.Lire(nom), valeur) << nom.toStdString();
        // Each copy has seen the other's values by its own last write.
        for (Copie* copie : {&a, &b}) {
            // In the first case a wrote before b did, so a lacks langue until this extra write
            // brings in the file.
            copie->Ecrire(QStringLiteral("témoin"), QStringLiteral("t"));
            for (const auto& [nom, valeur] : c.attendu)
                EXPECT_EQ(copie->Lire(nom), valeur) << nom.toStdString();
        }
    }
    // The key that the other copy created (the last case) is there too.
    QString v;
    // Reads the store as the last case left it, since it is renewed only at the start of a case.
    // Moving that case elsewhere in the list would break this check.
    EXPECT_EQ(
        LectureValeurRegistre(Famille + QStringLiteral("\\Updates"), QStringLiteral("Estrelle"), v),
        ResultatRegistre::Succes);
    EXPECT_EQ(v, QStringLiteral("6.12"));
}

TEST_F(RegistrePartage, LesTextesSontGardesExactement) {
    ASSERT_EQ(CreationCleRegistre(Produit), 0);
    struct Cas {
        const char* nom;
        QString texte;
        QByteArray dansLeFichier; // percent-encoded UTF-8
    };
    // The store keeps each text as percent-encoded UTF-8. The Cyrillic entry checks only the start
    // of the path, up to the slash after the seven two-byte letters. The character outside the
    // basic plane is two units in a QString but must become a single four-byte sequence.
    for (const Cas& c : {
             Cas{"cyrillique et blancs", QStringLiteral("/home/Дмитрий/Мои игры/"),
                 "%2Fhome%2F%D0%94%D0%BC%D0%B8%D1%82%D1%80%D0%B8%D0%B9%2F"},
             Cas{"grec", QStringLiteral("Ωμέγα"), "%CE%A9%CE%BC%CE%AD%CE%B3%CE%B1"},
             Cas{"Windows-1252", QStringLiteral("Léa Œuvre €"),
                 "L%C3%A9a%20%C5%92uvre%20%E2%82%AC"},
             Cas{"hors du plan de base", QStringLiteral("\U0001F600"), "%F0%9F%98%80"},
             Cas{"idéogrammes", QStringLiteral("東京"), "%E6%9D%B1%E4%BA%AC"},
         }) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(EcritureValeurRegistre(Produit, QStringLiteral("répertoire"), c.texte), 0);
        EXPECT_TRUE(Fichier().contains(c.dansLeFichier));
        R::Recharger();
        QString lu;
        ASSERT_EQ(LectureValeurRegistre(Produit, QStringLiteral("Répertoire"), lu), 0);
        EXPECT_EQ(lu, c.texte);
    }
    // Names of keys and values are kept the same way.
    ASSERT_EQ(CreationCleRegistre(Famille + QStringLiteral("\\Игра")), 0);
    ASSERT_EQ(EcritureValeurRegistre(Famille + QStringLiteral("\\Игра"), QStringLiteral("ключ"),
                                     QStringLiteral("x")),
              0);
    R::Recharger();
    QString lu;
    EXPECT_EQ(LectureValeurRegistre(Famille + QStringLiteral("\\Игра"), QStringLiteral("ключ"), lu),
              0);
    EXPECT_EQ(lu, QStringLiteral("x"));
}

// The limit of 255 applies to the characters of the text, not to the bytes of the file. An é or a
// Ж takes two bytes and a € three, so 255 euro signs are 765 bytes, or 2295 once percent-encoded,
// and must still be readable, while 256 é must not.
TEST_F(RegistrePartage, LaLongueurSeCompteEnCaracteres) {
    ASSERT_EQ(CreationCleRegistre(Produit), 0);
    struct Cas {
        QChar lettre;
        int longueur;
        std::int32_t lecture;
    };
    for (const Cas c : {Cas{u'é', 255, 0}, Cas{u'é', 256, -2}, Cas{u'Ж', 255, 0},
                        Cas{u'Ж', 256, -2}, Cas{u'€', 255, 0}}) {
        SCOPED_TRACE(c.longueur);
        const QString valeur(c.longueur, c.lettre);
        ASSERT_EQ(EcritureValeurRegistre(Produit, QStringLiteral("v"), valeur), 0);
        // Makes the length count for the text decoded from the file, not for the one still in
        // memory.
        R::Recharger();
        QString lu = QStringLiteral("ancien");
        EXPECT_EQ(LectureValeurRegistre(Produit, QStringLiteral("v"), lu), c.lecture);
        EXPECT_EQ(lu, c.lecture == 0 ? valeur : QStringLiteral("ancien"));
    }
}

TEST_F(RegistrePartage, UnMagasinDUneVersionPrecedenteSeLitEnWindows1252) {
    QFile f(R::FichierMagasin());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header lacks the UTF-8 mark. In the texts %E9 is é and %80 is € in Windows-1252, and
    // neither is valid UTF-8 there. The name r%C3%A9pertoire, however, is UTF-8 and must be found
    // as répertoire, so one encoding cannot be assumed for the whole of such a file.
    f.write("# Vorlia settings store\nK HKEY_CURRENT_USER Software\nK HKEY_CURRENT_USER Software "
            "Orbelune\nK HKEY_CURRENT_USER Software Orbelune Vorlia\n"
            "V joueur L%E9a%20%80\nV r%C3%A9pertoire %2Fjeux%2F%E9t%E9%2F\n");
    f.close();
    R::Recharger();
    QString v;
    EXPECT_EQ(LectureValeurRegistre(Produit, QStringLiteral("joueur"), v), 0);
    EXPECT_EQ(v, QStringLiteral("Léa €"));
    EXPECT_EQ(LectureValeurRegistre(Produit, QStringLiteral("répertoire"), v), 0);
    EXPECT_EQ(v, QStringLiteral("/jeux/été/"));
    // Rewritten, the whole store is in UTF-8 and reads the same.
    ASSERT_EQ(EcritureValeurRegistre(Produit, QStringLiteral("langue"), QStringLiteral("2")), 0);
    EXPECT_TRUE(Fichier().startsWith("# Vorlia settings store, UTF-8\n"));
    // joueur was not touched, yet its bytes change: é goes from %E9 to %C3%A9 and € from one byte
    // to three. Left as they were under the new header, they would be misread.
    EXPECT_TRUE(Fichier().contains("L%C3%A9a%20%E2%82%AC"));
    R::Recharger();
    EXPECT_EQ(LectureValeurRegistre(Produit, QStringLiteral("joueur"), v), 0);
    EXPECT_EQ(v, QStringLiteral("Léa €"));
}

// A root can hold values of its own. HKEY_CURRENT_USER needs no creation, and asking for it still
// succeeds; the other two roots refuse both creation and writing with -2.
TEST_F(RegistrePartage, ValeursSousUneRacine) {
    struct Cas {
        const char* racine;
        std::int32_t creation;
        std::int32_t ecriture;
    };
    for (const Cas& c : {Cas{"HKEY_CURRENT_USER", 0, 0}, Cas{"hkey_current_user\\", 0, 0},
                         Cas{"  HKEY_CURRENT_USER\\\\", 0, 0}, Cas{"HKEY_LOCAL_MACHINE", -2, -2},
                         Cas{"HKEY_USERS", -2, -2}}) {
        SCOPED_TRACE(c.racine);
        const QString racine = QString::fromLatin1(c.racine);
        // Compared after the calls, to show that no handle stays open, in the refused cases as
        // well.
        const int ouvertes = R::NombreClesOuvertes();
        EXPECT_EQ(CreationCleRegistre(racine), c.creation);
        // The text is the spelling of the root itself, blanks and backslashes included. The path
        // is normalised but the text must come back as given. The first three cases write to the
        // same value, each replacing the text of the one before.
        EXPECT_EQ(EcritureValeurRegistre(racine, QStringLiteral("à la racine"), racine),
                  c.ecriture);
        EXPECT_EQ(R::NombreClesOuvertes(), ouvertes);
        R::Recharger();
        QString lu = QStringLiteral("ancien");
        // Asking in capitals requires À to match à, beyond the ASCII letters. A refused write
        // reads as -2 and not -1, because the root opens and only the value is missing.
        EXPECT_EQ(LectureValeurRegistre(racine, QStringLiteral("À LA RACINE"), lu),
                  c.ecriture == 0 ? 0 : -2);
        EXPECT_EQ(lu, c.ecriture == 0 ? racine : QStringLiteral("ancien"));
    }
    // A value of the root is no key below it.
    ASSERT_EQ(CreationCleRegistre(Famille), 0);
    const std::int32_t cle = OuvertureCleRegistre(QStringLiteral("HKEY_CURRENT_USER"));
    QString nom;
    EXPECT_EQ(R::EnumererSousCle(cle, 0, &nom, 255), R::Succes);
    EXPECT_EQ(nom, QStringLiteral("Software"));
    // Software is the only subkey, so index 1 is past the end. A value counted as a key would make
    // this call succeed.
    EXPECT_EQ(R::EnumererSousCle(cle, 1, &nom, 255), R::PlusDElements);
}

// The codes are those of a read: -2 when the value is missing, here because it has just been
// deleted under another case, and -1 when the key is.
TEST_F(RegistrePartage, UneValeurSupprimee) {
    ASSERT_EQ(CreationCleRegistre(Produit), 0);
    ASSERT_EQ(EcritureValeurRegistre(Produit, QStringLiteral("son x"), QStringLiteral("a")), 0);
    ASSERT_EQ(EcritureValeurRegistre(Produit, QStringLiteral("garde"), QStringLiteral("b")), 0);
    EXPECT_EQ(SuppressionValeurRegistre(Produit, QStringLiteral("SON X")), 0);
    EXPECT_EQ(SuppressionValeurRegistre(Produit, QStringLiteral("son x")), -2);
    EXPECT_EQ(SuppressionValeurRegistre(Produit + QStringLiteral("\\Absente"), QStringLiteral("x")),
              -1);
    // The deletion has to have reached the file, and the value beside it has to have stayed.
    R::Recharger();
    EXPECT_EQ(ValeurRegistre(Produit, QStringLiteral("son x")), QStringLiteral("<absente>"));
    EXPECT_EQ(ValeurRegistre(Produit, QStringLiteral("garde")), QStringLiteral("b"));
}
