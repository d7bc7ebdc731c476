/*
 * Checks how the titles of the series are matched with what is installed and how the update text
 * is built from the result. The usual path reads a list into the shared ListeJeux table, lets
 * RechercheJeuxInstalles add what the registry holds, then compares TexteMisesAJour with the
 * expected text. The list has to be read first, since the search completes its entries and adds
 * the titles it lacks.
 */
#include "engine/Communs.h"
#include "engine/Textes.h"
#include "platform/Horloge.h"
#include "platform/TableChaines.h"
#include "storage/MisesAJour.h"
#include "storage/Registre.h"
#include "tests/Outils.h"

#include <gtest/gtest.h>

namespace {

class MisesAJour : public ::testing::Test {
  protected:
    void SetUp() override {
        NouveauRegistre();
        Langue = 1;
        ChargementTextes();
        FinDeLigne = QStringLiteral("\r\n");
        CreationCleRegistre(CleProduit);
        // PremierLancementSansAutreTitre reads this text back as Vorlia's installed version, 6.07.
        EcritureValeurRegistre(CleProduit, QStringLiteral("version"), Plateforme::Chaine(1000));
    }
    // Looks a title up by name in a table that counts from 1. The pointer leads straight into
    // ListeJeux, and an unknown name gives nullptr, so titles known from the registry alone are
    // asserted before use.
    const JeuSerie* Jeu(const QString& nom) {
        for (int k = 1; k <= NombreJeux; ++k)
            if (ListeJeux[k].Nom == nom) return &ListeJeux[k];
        return nullptr;
    }
};

} // namespace

TEST_F(MisesAJour, NumerosEtDatesDeVersion) {
    EXPECT_EQ(NumeroDeVersion(QStringLiteral("Version 6.07 du 30/07/2008")),
              QStringLiteral("6.07"));
    EXPECT_EQ(NumeroDeVersion(QStringLiteral("Version")), QString());
    // Letters before the number are skipped and the first character that cannot belong to it ends
    // it: "x12.5b" gives "12.5".
    EXPECT_EQ(NumeroDeVersion(QStringLiteral("Version x12.5b")), QStringLiteral("12.5"));
    EXPECT_EQ(DateDeVersion(QStringLiteral("Version 6.07 du 30/07/2008")), QDate(2008, 7, 30));
    EXPECT_EQ(DateDeVersion(QStringLiteral("Version 6.07 du")), PasDeDate);
    EXPECT_EQ(DateDeVersion(QStringLiteral("01/02/2003")), QDate(2003, 2, 1));
}

TEST_F(MisesAJour, PremierLancementSansAutreTitre) {
    LectureListeIntegree();
    ASSERT_EQ(NombreJeux, 12);
    EXPECT_EQ(Jeu(QStringLiteral("Pelmarie"))->DerniereVersion, QStringLiteral("5.02"));
    EXPECT_EQ(Jeu(QStringLiteral("Pelmarie"))->DateDerniereVersion, PasDeDate);
    RechercheJeuxInstalles();
    EXPECT_EQ(Jeu(QStringLiteral("Vorlia"))->VersionInstallee, QStringLiteral("6.07"));
    const QString texte = TexteMisesAJour();
    EXPECT_TRUE(texte.startsWith(Textes[123] + FinDeLigne + FinDeLigne + Textes[146] + FinDeLigne +
                                 FinDeLigne));
    EXPECT_TRUE(texte.contains(
        QStringLiteral("Les provinces estrelliennes : version 6.12 du 14/03/2009\r\n")));
    // Pelmarie has no date in the list, so its line stops after the version, without the " du "
    // part.
    EXPECT_TRUE(texte.contains(QStringLiteral("Pelmarie : version 5.02\r\n")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Les cantons vorlias")));
    // Twelve titles less Vorlia, already at its latest version, leave eleven lines.
    EXPECT_EQ(texte.count(QStringLiteral(" : version ")), 11);
    // The highest versions are remembered.
    QString v;
    EXPECT_EQ(LectureValeurRegistre(CleFamille + QStringLiteral("\\Updates"),
                                    QStringLiteral("Corvance"), v),
              0);
    EXPECT_EQ(v, QStringLiteral("6.20"));
}

TEST_F(MisesAJour, VersionsCompareesCommeDesTextes) {
    // Kaldorie is 6.05 in the list; the store knows 6.9, which is greater as text than 6.10.
    CreationCleRegistre(CleFamille + QStringLiteral("\\Updates"));
    EcritureValeurRegistre(CleFamille + QStringLiteral("\\Updates"), QStringLiteral("Kaldorie"),
                           QStringLiteral("6.9"));
    // As text, "10.00" sorts before "6.10" because '1' comes before '6'. The list's version
    // therefore wins and also replaces the stored one.
    EcritureValeurRegistre(CleFamille + QStringLiteral("\\Updates"), QStringLiteral("Marvanie"),
                           QStringLiteral("10.00"));
    LectureListeIntegree();
    EXPECT_EQ(Jeu(QStringLiteral("Kaldorie"))->DerniereVersion, QStringLiteral("6.9"));
    EXPECT_EQ(Jeu(QStringLiteral("Marvanie"))->DerniereVersion, QStringLiteral("6.10"));
    QString v;
    LectureValeurRegistre(CleFamille + QStringLiteral("\\Updates"), QStringLiteral("Marvanie"), v);
    EXPECT_EQ(v, QStringLiteral("6.10"));
}

TEST_F(MisesAJour, TitresInstallesEtInconnus) {
    const QString estrelle = CleFamille + QStringLiteral("\\Estrelle");
    CreationCleRegistre(estrelle);
    EcritureValeurRegistre(estrelle, QStringLiteral("version"),
                           QStringLiteral("Version 6.12 sans date"));
    const QString inconnu = CleFamille + QStringLiteral("\\Zephyrie");
    CreationCleRegistre(inconnu);
    EcritureValeurRegistre(inconnu, QStringLiteral("version"),
                           QStringLiteral("Version 3.00 du 01/01/2001"));
    // A key with no version value still counts as an installed title, at "0.00".
    CreationCleRegistre(CleFamille + QStringLiteral("\\Muette"));
    LectureListeIntegree();
    RechercheJeuxInstalles();
    const JeuSerie* e = Jeu(QStringLiteral("Estrelle"));
    EXPECT_EQ(e->VersionInstallee, QStringLiteral("6.12"));
    EXPECT_EQ(e->DateInstallee, PasDeDate);
    const JeuSerie* z = Jeu(QStringLiteral("Zephyrie"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->VersionInstallee, QStringLiteral("3.00"));
    // The list says nothing of this title, so its installed version also serves as its latest and
    // no update is offered.
    EXPECT_EQ(z->DerniereVersion, QStringLiteral("3.00"));
    const JeuSerie* m = Jeu(QStringLiteral("Muette"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->VersionInstallee, QStringLiteral("0.00"));
    // Reading the list has just stored the highest versions under Updates, so that sub-key sits
    // among the titles and must not be taken for one.
    EXPECT_EQ(Jeu(QStringLiteral("Updates")), nullptr);
    const QString texte = TexteMisesAJour();
    // Installed at the latest version but with no date: an older install.
    EXPECT_TRUE(texte.contains(QStringLiteral("Les provinces estrelliennes")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Zephyrie")));
}

// A sub-key of no title of the list, with no readable version: installed,
// with no date, listed only once some source knows more of it.
TEST_F(MisesAJour, UnTitreInconnuSansVersionNEstListeQueSiUneSourceEnSaitPlus) {
    LectureListeIntegree();
    // Installs each listed title at its latest version and date, so that only the two unknown
    // titles added below could still appear in the text.
    for (int k = 1; k <= NombreJeux; ++k) {
        const JeuSerie& j = ListeJeux[k];
        const QString cle = CleFamille + u'\\' + j.Nom;
        CreationCleRegistre(cle);
        EcritureValeurRegistre(
            cle, QStringLiteral("version"),
            QStringLiteral("Version %1 du %2")
                .arg(j.DerniereVersion, Plateforme::TexteDate(j.DateDerniereVersion)));
    }
    CreationCleRegistre(CleFamille + QStringLiteral("\\Muette"));
    const QString illisible = CleFamille + QStringLiteral("\\Illisible");
    CreationCleRegistre(illisible);
    // The value exists here but gives no usable version; the outcome is the same "0.00" as for a
    // missing value.
    EcritureValeurRegistre(illisible, QStringLiteral("version"), QString(300, u'9'));
    RechercheJeuxInstalles();
    for (const char* nom : {"Muette", "Illisible"}) {
        const JeuSerie* m = Jeu(QString::fromLatin1(nom));
        ASSERT_NE(m, nullptr) << nom;
        EXPECT_EQ(m->VersionInstallee, QStringLiteral("0.00")) << nom;
        EXPECT_EQ(m->DateInstallee, PasDeDate) << nom;
        EXPECT_EQ(m->DateDerniereVersion, PasDeDate) << nom;
    }
    EXPECT_EQ(TexteMisesAJour(), Textes[123]);

    // The entry gives name, version, date and label, parted by '#'. Muette, held at 0.00, now has
    // a known 1.00 and is listed under its label, while Illisible, which the page does not name,
    // stays out.
    LectureListeInternet(QStringLiteral("<html><!--Muette#1.00#01/02/2010#La muette-->"));
    EXPECT_EQ(TexteMisesAJour(), Textes[123] + FinDeLigne + FinDeLigne + Textes[146] + FinDeLigne +
                                     FinDeLigne +
                                     QStringLiteral("La muette : version 1.00 du 01/02/2010\r\n"));
}

TEST_F(MisesAJour, ToutEstAJour) {
    LectureListeIntegree();
    for (int k = 1; k <= NombreJeux; ++k) {
        JeuSerie& j = ListeJeux[k];
        j.VersionInstallee = j.DerniereVersion;
        // The date has to be copied too, because a title at its latest version but without the
        // list's date is still offered. Pelmarie has no date on either side, which counts as up to
        // date.
        j.DateInstallee = j.DateDerniereVersion;
    }
    EXPECT_EQ(TexteMisesAJour(), Textes[123]);
}
