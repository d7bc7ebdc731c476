#include "platform/Module.h"
#include "tests/Outils.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A folder holding a file by the module's name that is no library.
QString DossierModuleFaux() {
    const QString d = DossierTemporaire(QStringLiteral("module-faux"));
    QFile f(d + QStringLiteral("/vorlia_http.so"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal is split because a hex escape takes all the hex digits that follow: written in
    // one piece, the E of ELF would become part of \x7f.
    f.write("\x7f"
            "ELF tronqué");
    return d;
}

} // namespace

TEST(Module, LePremierDossierQuiLeContientLeDonne) {
    const QString vide = DossierTemporaire(QStringLiteral("module-vide"));
    // The usable folder comes last, so the search has to pass over a missing folder, an empty one
    // and a file that does not load.
    const auto f = Plateforme::ChargerModule(QStringLiteral("vorlia_http"), {"vorlia_http_obtenir"},
                                             {vide + QStringLiteral("/absent"), vide,
                                              DossierModuleFaux(), QStringLiteral(VORLIA_APP_DIR)});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NE(f[0], nullptr);
}

TEST(Module, IntrouvableIlNeDonneRien) {
    const QString vide = DossierTemporaire(QStringLiteral("module-vide"));
    for (const QStringList& dossiers :
         {QStringList{}, QStringList{vide}, QStringList{vide + QStringLiteral("/absent")},
          QStringList{DossierModuleFaux()}}) {
        SCOPED_TRACE(dossiers.join(u';').toStdString());
        EXPECT_TRUE(Plateforme::ChargerModule(QStringLiteral("vorlia_http"),
                                              {"vorlia_http_obtenir"}, dossiers)
                        .empty());
    }
}

// Loading is all or nothing: one unresolved name empties the whole result instead of leaving a
// null pointer in it.
TEST(Module, UnPointDEntreeManquantLeFaitRefuser) {
    // The module is there but lacks one of the entry points asked for.
    EXPECT_TRUE(Plateforme::ChargerModule(QStringLiteral("vorlia_http"),
                                          {"vorlia_http_obtenir", "vorlia_http_absent"},
                                          {QStringLiteral(VORLIA_APP_DIR)})
                    .empty());
    // Still loadable whole afterwards.
    EXPECT_EQ(Plateforme::ChargerModule(QStringLiteral("vorlia_http"), {"vorlia_http_obtenir"},
                                        {QStringLiteral(VORLIA_APP_DIR)})
                  .size(),
              1u);
}

// A module is looked for once: what the first use found, or did not find,
// holds until the tests ask for a new look.
TEST(Module, CherchePuisGardeLaPremiereReponse) {
    const QString nom = QStringLiteral("vorlia_http");
    struct Retour {
        ~Retour() { Plateforme::ChercherModuleDans(QStringLiteral("vorlia_http"), std::nullopt); }
    } retour;
    const QString vide = DossierTemporaire(QStringLiteral("module-plus-tard"));
    Plateforme::ChercherModuleDans(nom, QStringList{vide});
    EXPECT_TRUE(Plateforme::Module(nom, {"vorlia_http_obtenir"}).empty());
    // Put there afterwards, it is not looked for again.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORLIA_APP_DIR "/vorlia_http.so"),
                            vide + QStringLiteral("/vorlia_http.so")));
    EXPECT_TRUE(Plateforme::Module(nom, {"vorlia_http_obtenir"}).empty());

    Plateforme::ChercherModuleDans(nom, QStringList{vide});
    // Asking what is loaded does not look.
    EXPECT_TRUE(Plateforme::ModuleDejaCharge(nom).empty());
    const auto& f = Plateforme::Module(nom, {"vorlia_http_obtenir"});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NE(f[0], nullptr);
    EXPECT_EQ(Plateforme::ModuleDejaCharge(nom), f);
}

// The game looks for its modules in its own folder only: the folder the
// build puts them in is the tests' addition, never compiled into the game.
TEST(Module, LeJeuNeLesChercheQueDansSonDossier) {
    const QStringList dossiers = Plateforme::DossiersModules();
    ASSERT_EQ(dossiers.size(), 2);
    EXPECT_EQ(dossiers[0], QCoreApplication::applicationDirPath());
    EXPECT_EQ(dossiers[1], QStringLiteral(VORLIA_APP_DIR));

    QFile jeu(QStringLiteral(VORLIA_APP_DIR "/vorlia"));
    ASSERT_TRUE(jeu.open(QIODevice::ReadOnly));
    const QByteArray programme = jeu.readAll();
    ASSERT_FALSE(programme.isEmpty());
    // As a narrow text or as a literal of Qt's own texts.
    const QString dossier = QStringLiteral(VORLIA_APP_DIR);
    const QByteArray large(reinterpret_cast<const char*>(dossier.utf16()),
                           dossier.size() * qsizetype(sizeof(char16_t)));
    EXPECT_FALSE(programme.contains(dossier.toUtf8()));
    EXPECT_FALSE(programme.contains(large));
}
