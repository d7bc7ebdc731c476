/*
 * Looks for a shared library in an ordered list of folders and resolves entry points in it by
 * name. ChargerModule gives one pointer for each name asked for, in a vector that is empty when no
 * folder yields a loadable module or when a name is not found.
 */
#include "platform/Module.h"
#include "tests/Outils.h"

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
