/*
 * Checks how the list of titles is updated from a web page, using a small local HTTP server in
 * place of the real site. A test writes the server's address into the registry and starts the
 * search, which downloads the page, reads the records in its HTML comments, merges them into
 * ListeJeux and saves the versions under the Updates key. The results are compared in three
 * places: the list in memory, the store and the message box shown. Some tests skip the network and
 * call the page reader and then the synchronisation directly. The last two go through the menu of
 * the main window.
 */
#include "engine/Communs.h"
#include "engine/Textes.h"
#include "platform/Horloge.h"
#include "platform/Http.h"
#include "platform/Module.h"
#include "platform/Registre.h"
#include "platform/TableChaines.h"
#include "storage/MisesAJour.h"
#include "storage/Registre.h"
#include "tests/Outils.h"
#include "tests/ServeurHttp.h"
#include "tests/test_ecran_outils.h"
#include "tests/test_partie_ecran_outils.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Holds one value per title, named after the title and containing its latest known version.
const QString Mises = CleFamille + QStringLiteral("\\Updates");

class ListeInternet : public ::testing::Test {
  protected:
    // The order matters: the registry is renewed before anything is written to it, the language is
    // chosen before its texts are loaded, and the built-in list is in place before the installed
    // titles are looked up.
    void SetUp() override {
        NouveauRegistre();
        Langue = 1;
        ChargementTextes();
        FinDeLigne = QStringLiteral("\r\n");
        CreationCleRegistre(CleProduit);
        EcritureValeurRegistre(CleProduit, QStringLiteral("version"), Plateforme::Chaine(1000));
        LectureListeIntegree();
        RechercheJeuxInstalles();
    }
    void Pointer(const ServeurHttp& s) { EcrireRegistre(CleProduit, NomValeur::Site, s.Site()); }
    // ListeJeux is filled from index 1 to NombreJeux. The result points into that array, so it
    // shows later changes to the entry, and it is null when no title has that name.
    const JeuSerie* Jeu(const QString& nom) {
        for (int k = 1; k <= NombreJeux; ++k)
            if (ListeJeux[k].Nom == nom) return &ListeJeux[k];
        return nullptr;
    }
    // Gives the raw bytes of the store file, so that any write shows, even one to an unrelated
    // key. A file that cannot be opened counts as empty.
    QByteArray Magasin() {
        QFile f(Plateforme::Registre::FichierMagasin());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The list as a comparable text.
    QString Liste() {
        QString s;
        for (int k = 1; k <= NombreJeux; ++k) {
            const JeuSerie& j = ListeJeux[k];
            s += j.Nom + u'|' + j.DerniereVersion + u'|' + j.DateDerniereVersion.toString() + u'|' +
                 j.Description + u'|' + j.VersionInstallee + u'\n';
        }
        return s;
    }
    // A failed download: the message, and nothing changed in memory or in the store.
    void EchecAttendu(const QString& hote, int delaiMaxMs = 3000) {
        // The list and the store are captured before the download, so that a failure that had
        // already merged or saved something would be caught.
        const QString avant = Liste();
        const QByteArray magasin = Magasin();
        Repondeur r;
        r.Boite();
        QElapsedTimer t;
        t.start();
        RechercheMisesAJourInternet();
        EXPECT_LT(t.elapsed(), delaiMaxMs);
        r.Verifier();
        // Stops here if the number of boxes is wrong, because the lines below index the first one.
        ASSERT_EQ(r.Textes.size(), 1);
        EXPECT_EQ(r.Textes[0], Textes[171] + hote);
        EXPECT_EQ(r.Titres[0], Textes[46]);
        EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
        EXPECT_EQ(Liste(), avant);
        EXPECT_EQ(Magasin(), magasin);
    }
    // A successful download: the notice, whose text is returned.
    QString NoticeAttendue() {
        Repondeur r;
        r.Boite();
        RechercheMisesAJourInternet();
        r.Verifier();
        // With no box or several, the result is empty and the caller's own check on the text fails
        // in turn.
        if (r.Textes.size() != 1) return {};
        EXPECT_EQ(r.Titres[0], Textes[124]);
        EXPECT_EQ(r.Icones[0], QMessageBox::Information);
        return r.Textes[0];
    }
};

} // namespace

TEST_F(ListeInternet, RecordsValidesInvalidesEtNonFermes) {
    ServeurHttp s;
    // A record is a comment of four fields separated by #: name, version, date and description.
    // Around three usable new or updated titles, the page puts an impossible date, blank fields, a
    // missing field, a record outside a comment and one that is not closed.
    s.Page("<html><head><!-- liste des jeux --></head><body>\r\n"
           "<!--Zorlande#1.00#01/02/2010#Les marches zorlandaises-->\r\n"
           "<!--Kaldorie#6.01#01/01/2010#Les comtés kaldoriens, nouvelle édition-->\r\n"
           "<!--Marvanie#6.9#02/11/2008#Les départements marvaniens-->\r\n"
           "<!--Datefausse#2.00#31/02/2010#Une date qui n'existe pas-->\r\n"
           "<!-- #2.00#01/01/2010#Sans nom-->\r\n"
           "<!--Sansversion# #01/01/2010#Sans version-->\r\n"
           "<!--Sansdescription#2.00#01/01/2010#  -->\r\n"
           "<!--Troischamps#2.00#01/01/2010-->\r\n"
           "<p>Texte hors commentaire: Horscomm#9.99#01/01/2010#Jamais lu</p>\r\n"
           "<!--Estrelle#6.00#01/01/2001#Les provinces estrelliennes (ancienne)-->\r\n"
           "<!--Ultime#2.00#01/01/2011#Jamais fermé\r\n"
           "</body></html>");
    Pointer(s);
    const QString notice = NoticeAttendue();
    EXPECT_TRUE(s.Requete.startsWith("GET /tarnel/jeux/listejeux.htm HTTP/1.1\r\n"))
        << s.Requete.constData();
    EXPECT_TRUE(s.Requete.contains("Host: " + s.Hote().toLatin1())) << s.Requete.constData();
    // The server notes whether the wait cursor was showing when the request reached it.
    EXPECT_TRUE(s.SablierPendantRequete);

    const JeuSerie* z = Jeu(QStringLiteral("Zorlande"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->DerniereVersion, QStringLiteral("1.00"));
    // Dates are day first: 01/02/2010 is the first of February.
    EXPECT_EQ(z->DateDerniereVersion, QDate(2010, 2, 1));
    EXPECT_TRUE(z->VersionInstallee.isEmpty());
    EXPECT_TRUE(notice.contains(
        QStringLiteral("Les marches zorlandaises : version 1.00 du 01/02/2010\r\n")));
    EXPECT_EQ(ValeurRegistre(Mises, QStringLiteral("Zorlande")), QStringLiteral("1.00"));

    // A lower version with a later date: the date and the description, not the version.
    const JeuSerie* k = Jeu(QStringLiteral("Kaldorie"));
    EXPECT_EQ(k->DerniereVersion, QStringLiteral("6.05"));
    EXPECT_EQ(k->DateDerniereVersion, QDate(2010, 1, 1));
    EXPECT_EQ(k->Description, QStringLiteral("Les comtés kaldoriens, nouvelle édition"));
    // An earlier date and a lower version still bring the description.
    const JeuSerie* e = Jeu(QStringLiteral("Estrelle"));
    EXPECT_EQ(e->DerniereVersion, QStringLiteral("6.12"));
    EXPECT_EQ(e->DateDerniereVersion, QDate(2009, 3, 14));
    EXPECT_EQ(e->Description, QStringLiteral("Les provinces estrelliennes (ancienne)"));

    // 6.9 is greater than 6.10 as a text.
    EXPECT_EQ(Jeu(QStringLiteral("Marvanie"))->DerniereVersion, QStringLiteral("6.9"));
    EXPECT_EQ(ValeurRegistre(Mises, QStringLiteral("Marvanie")), QStringLiteral("6.9"));

    // The last two names come from the blank name field and from the page's opening comment, which
    // has no # at all.
    for (const char* absent : {"Datefausse", "Sansversion", "Sansdescription", "Troischamps",
                               "Horscomm", "Ultime", " ", "liste des jeux"})
        EXPECT_EQ(Jeu(QString::fromUtf8(absent)), nullptr) << absent;
    EXPECT_EQ(ValeurRegistre(Mises, QStringLiteral("Ultime")), QStringLiteral("<absente>"));
    // Zorlande is the one title added to the 12 known before; the other accepted records update
    // existing entries.
    EXPECT_EQ(NombreJeux, 13);
}

TEST_F(ListeInternet, RienDeNouveauLaNoticeSeuleEtLePremierCaractereSaute) {
    // Registers each listed title as installed in its latest version, so that no update is left to
    // announce.
    for (int k = 1; k <= NombreJeux; ++k) {
        const QString cle = CleFamille + u'\\' + ListeJeux[k].Nom;
        EcrireRegistre(cle, QStringLiteral("version"),
                       QStringLiteral("Version %1 du %2")
                           .arg(ListeJeux[k].DerniereVersion,
                                Plateforme::TexteDate(ListeJeux[k].DateDerniereVersion)));
    }
    // The keys above were written straight to the registry, and the list learns of them through
    // this new scan.
    RechercheJeuxInstalles();
    ServeurHttp s;
    // The search starts at the page's second character.
    s.Page("<!--Zorlande#1.00#01/02/2010#Les marches zorlandaises-->");
    Pointer(s);
    EXPECT_EQ(NoticeAttendue(), Textes[123]);
    EXPECT_EQ(Jeu(QStringLiteral("Zorlande")), nullptr);
}

TEST_F(ListeInternet, UnePageDePlusDe32767CaracteresEstLueJusquLa) {
    QByteArray page = "<html><!--Zorlande#1.00#01/02/2010#Les marches zorlandaises-->";
    // A record that closes on the 32,767th character is read; one that closes
    // after it is cut off like an unclosed one.
    const QByteArray juste = "<!--Juste#1.00#01/02/2010#Juste à la limite-->";
    const QByteArray coupe = "<!--Coupe#1.00#01/02/2010#Coupé-->";
    // The limit counts characters, not bytes: this record has 46 characters but 47 bytes because
    // of the à. It must start at 32,767 - 46 = 32,721 for its last character to be the last one
    // read.
    const int debutJuste = LongueurPageListe - QString::fromUtf8(juste).size();
    page += QByteArray(debutJuste - QString::fromUtf8(page).size(), ' ');
    page += juste;
    // Confirms the padding before the rest is added; an error in it would move both records away
    // from the limit and the test would prove nothing.
    ASSERT_EQ(QString::fromUtf8(page).size(), LongueurPageListe);
    page += coupe + QByteArray(100000, ' ') + "<!--Loin#1.00#01/02/2010#Loin-->";
    ServeurHttp s;
    s.Page(page);
    Pointer(s);
    NoticeAttendue();
    EXPECT_NE(Jeu(QStringLiteral("Zorlande")), nullptr);
    EXPECT_NE(Jeu(QStringLiteral("Juste")), nullptr);
    EXPECT_EQ(Jeu(QStringLiteral("Coupe")), nullptr);
    EXPECT_EQ(Jeu(QStringLiteral("Loin")), nullptr);
}

TEST_F(ListeInternet, LesPagesEnWindows1252OuEnUtf8) {
    struct Cas {
        const char* type;
        QByteArray corps;
    };
    // The same é arrives as one byte (E9) or as two (C3 A9), with no charset given, with
    // ISO-8859-1 declared, or with no content type at all. Each time the description must come out
    // the same.
    for (const Cas& c :
         {Cas{"text/html", "<html><!--Zorlande#1.00#01/02/2010#Les march\xE9s zorlandais-->"},
          Cas{"text/html", "<html><!--Zorlande#1.00#01/02/2010#Les march\xC3\xA9s zorlandais-->"},
          Cas{"text/html; charset=ISO-8859-1",
              "<html><!--Zorlande#1.00#01/02/2010#Les march\xE9s zorlandais-->"},
          Cas{"", "<html><!--Zorlande#1.00#01/02/2010#Les march\xE9s zorlandais-->"}}) {
        SCOPED_TRACE(c.corps.constData());
        // Starts again from the built-in list, so that Zorlande as read in the previous case
        // cannot satisfy the checks of this one.
        LectureListeIntegree();
        ServeurHttp s;
        s.Repondre("200 OK", c.type, c.corps);
        Pointer(s);
        NoticeAttendue();
        const JeuSerie* z = Jeu(QStringLiteral("Zorlande"));
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->Description, QStringLiteral("Les marchés zorlandais"));
    }
}

TEST_F(ListeInternet, UnServeurMuetEstAbandonneDansLeDelai) {
    ServeurHttp s(ServeurHttp::Conduite::Muet);
    Pointer(s);
    QElapsedTimer t;
    t.start();
    // The allowance is the download's own time limit plus 3 seconds, since the default of
    // EchecAttendu leaves no room for a full wait.
    EchecAttendu(s.Hote(), DelaiPageListeMs + 3000);
    // The wait must also not end early, give or take 100 ms for the timers. Together with the
    // single connection below, this shows one full attempt and no retry.
    EXPECT_GE(t.elapsed(), DelaiPageListeMs - 100);
    EXPECT_EQ(s.Connexions, 1);
    EXPECT_TRUE(s.SablierPendantRequete);
    // The wait cursor has to be removed on the failure path too, or it would stay on the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ListeInternet, UnFluxSansFinEstCoupeALaLimite) {
    ServeurHttp s(ServeurHttp::Conduite::Flot);
    s.Debut("<html><!--Zorlande#1.00#01/02/2010#Les marches zorlandaises-->");
    Pointer(s);
    QElapsedTimer t;
    t.start();
    const QString notice = NoticeAttendue();
    // Ending before the time limit shows that the size limit stopped the reading. What had arrived
    // by then is used as a normal page, with a notice and not a failure.
    EXPECT_LT(t.elapsed(), DelaiPageListeMs);
    EXPECT_TRUE(notice.contains(QStringLiteral("Les marches zorlandaises")));
    EXPECT_NE(Jeu(QStringLiteral("Zorlande")), nullptr);
    // Reading stopped a little past the limit; the server could not push
    // more than what the sockets buffer on top of it.
    EXPECT_LT(s.OctetsEnvoyes, 4 * 1024 * 1024);
}

TEST_F(ListeInternet, LesEchecsDuTelechargement) {
    struct Cas {
        const char* statut;
        const char* type;
        QByteArray corps;
    };
    // The first two fail on their status and the third on its type. The last has no type, which is
    // accepted elsewhere for plain text, so it is the two zero bytes that make it a failure.
    for (const Cas& c :
         {Cas{"404 Not Found", "text/html", "<!--Zorlande#1#01/02/2010#Z-->"},
          Cas{"500 Internal Server Error", "text/html", "<!--Z#1#01/02/2010#Z-->"},
          Cas{"200 OK", "image/png", "\x89PNG<!--Z#1#01/02/2010#Z-->"},
          Cas{"200 OK", "", QByteArray("<!--Z#1#01/02/2010#Z-->") + QByteArray(2, '\0')}}) {
        SCOPED_TRACE(c.statut);
        ServeurHttp s;
        s.Repondre(c.statut, c.type, c.corps);
        Pointer(s);
        EchecAttendu(s.Hote());
    }
}

TEST_F(ListeInternet, ConnexionRefuseeEtSiteInvalide) {
    quint16 port = 0;
    {
        // The server takes a port and gives it up at the end of the block. Nothing listens there
        // afterwards, so the connection is refused.
        ServeurHttp s;
        port = s.Port();
    }
    EcrireRegistre(CleProduit, NomValeur::Site, QStringLiteral("http://127.0.0.1:%1").arg(port));
    EchecAttendu(QStringLiteral("127.0.0.1:%1").arg(port));
    // A setting that names no web site is not asked for anything.
    for (const char* site : {"ftp://127.0.0.1/", "http://127.0.0.1/autre/chemin", "http://",
                             "http://a b/", "http://moi@127.0.0.1/"}) {
        SCOPED_TRACE(site);
        EcrireRegistre(CleProduit, NomValeur::Site, QString::fromLatin1(site));
        EchecAttendu(QString::fromLatin1(site));
    }
}

TEST_F(ListeInternet, SansLeModuleDeTransfertLEchecEstSignale) {
    ServeurHttp s;
    s.Page("<html><!--Zorlande#1.00#01/02/2010#Les marches zorlandaises-->");
    Pointer(s);
    // Whatever happens, the next test finds the module where the program looks.
    struct Retour {
        ~Retour() { Plateforme::ChercherModuleDans(Plateforme::Http::NomModule, std::nullopt); }
    } retour;
    const QString vide = DossierTemporaire(QStringLiteral("sans-module"));
    const QString faux = DossierTemporaire(QStringLiteral("module-faux"));
    {
        QFile f(faux + QStringLiteral("/vorlia_http.so"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas une bibliotheque");
    }
    for (const QString& dossier : {vide, faux}) {
        SCOPED_TRACE(dossier.toStdString());
        Plateforme::ChercherModuleDans(Plateforme::Http::NomModule, QStringList{dossier});
        // Asked directly, the download gives no result; asked through the program, it ends in the
        // usual failure message. The server sees no connection in either case.
        EXPECT_EQ(Plateforme::Http::Obtenir(s.Site(), LongueurPageListe, DelaiPageListeMs),
                  std::nullopt);
        EchecAttendu(s.Hote());
        EXPECT_EQ(s.Connexions, 0);
    }
    // Restored here as well as by the destructor, since the same test goes on to prove that the
    // earlier failures are not remembered and the module can still be loaded.
    Plateforme::ChercherModuleDans(Plateforme::Http::NomModule, std::nullopt);
    EXPECT_TRUE(NoticeAttendue().contains(QStringLiteral("Les marches zorlandaises")));
    EXPECT_EQ(s.Connexions, 1);
}

TEST_F(ListeInternet, LeSiteParDefaut) {
    // Without the setting the maker's site is asked (the test asks no one).
    QString site = QStringLiteral("<absente>");
    // Makes sure that the setting is really missing, for otherwise the default would not be what
    // is tested.
    EXPECT_NE(LectureValeurRegistre(CleProduit, NomValeur::Site, site), 0);
    // Returns the full address of the page and puts the bare host into site, replacing the text it
    // held before.
    const std::optional<QUrl> adresse = AdresseListe(&site);
    ASSERT_TRUE(adresse);
    EXPECT_EQ(adresse->toString(),
              QStringLiteral("https://www.orbelune.example/tarnel/jeux/listejeux.htm"));
    EXPECT_EQ(site, QStringLiteral("www.orbelune.example"));
}

TEST_F(ListeInternet, LesNomsForgesRestentDesNomsDeValeurs) {
    // Each name could be taken for something else: a key path, a relative path, a name with its
    // value, a new line of the store file or a string that ends at the zero character. The name of
    // 255 characters is the longest accepted, and the one of 256 added below must be dropped.
    const QString nul = QStringLiteral("nul") + QChar(0) + QStringLiteral("fin");
    const QStringList noms = {QStringLiteral("a\\b"),     QStringLiteral("../../Vorlia"),
                              QStringLiteral("date=x"),   QStringLiteral("ligne\r\nK HKEY_x"),
                              QStringLiteral("/Updates"), nul,
                              QString(255, u'n')};
    QString page = QStringLiteral("<html>");
    for (const QString& n : noms) page += QStringLiteral("<!--%1#3.00#01/01/2010#Forgé-->").arg(n);
    page += QStringLiteral("<!--%1#3.00#01/01/2010#Trop long-->").arg(QString(256, u'n'));
    const QString dateAvant = ValeurRegistre(CleFamille, QStringLiteral("date"));
    // The page goes straight to the reader, so the names arrive exactly as built here, with no
    // decoding on the way.
    LectureListeInternet(page);
    SynchronisationMisesAJour();
    for (const QString& n : noms) ASSERT_NE(Jeu(n), nullptr) << n.toStdString();
    EXPECT_EQ(Jeu(QString(256, u'n')), nullptr);
    // Read back from the file: every name is its own value of F\Updates and
    // reached nothing else.
    Plateforme::Registre::Recharger();
    for (const QString& n : noms) EXPECT_EQ(ValeurRegistre(Mises, n), QStringLiteral("3.00"));
    EXPECT_EQ(ValeurRegistre(CleFamille, QStringLiteral("date")), dateAvant);
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("version")), Plateforme::Chaine(1000));
    // A backslash separates keys in a path. Taken as one, the name a\b would have created a
    // sub-key a.
    EXPECT_EQ(OuvertureCleRegistre(Mises + QStringLiteral("\\a")), -1);
    EXPECT_FALSE(Magasin().contains("\nK HKEY_x"));
    EXPECT_EQ(OuvertureCleRegistre(CleFamille + QStringLiteral("\\HKEY_x")), -1);
    // These are the pieces that would appear if a name were split at a backslash, slash, equals
    // sign or line break, or cut at the zero character.
    for (const char* v : {"a", "b", "date", "ligne", "nul", "Updates"})
        EXPECT_EQ(ValeurRegistre(Mises, QString::fromLatin1(v)), QStringLiteral("<absente>")) << v;
    // The scan of installed titles still finds the same sub-keys.
    const int avant = NombreJeux;
    RechercheJeuxInstalles();
    EXPECT_EQ(NombreJeux, avant);
}

namespace {

// A page as full of new titles as the download lets it be: short records,
// their names made of the prefix and a number.
QString PagePleine(const QString& prefixe) {
    // Adds records until the next one would pass the limit, so none is cut. With a one-letter
    // prefix a record takes 24 characters for number 1 and 27 from number 1000, which makes about
    // 1,250 titles.
    QString page = QStringLiteral("<html>");
    for (int k = 1;; ++k) {
        const QString r = QStringLiteral("<!--%1%2#1#01/01/2010#d-->").arg(prefixe).arg(k);
        if (page.size() + r.size() > LongueurPageListe) break;
        page += r;
    }
    return page;
}

// The values the store holds under F\Updates.
int ValeursMises() {
    const std::int32_t cle = OuvertureCleRegistre(Mises);
    if (cle == -1) return 0;
    int n = 0;
    QString nom;
    // n is both the index asked for and the count: the enumeration stops at the first index that
    // has no value, which equals the number of values.
    while (Plateforme::Registre::EnumererValeur(cle, n, &nom, 1000) == Plateforme::Registre::Succes)
        ++n;
    FermetureCleRegistre(cle);
    return n;
}

} // namespace

// Thousands of new titles on a page: the list and the store take them up to
// the bound, in page order, and the notice fits the work area with its OK
// button on it, its list scrolling.
TEST_F(ListeInternet, UnePageDeMilliersDeTitresResteDansLaBorne) {
    Plateforme::SimulerEcran(EcranDeTest(1024, 768, 738));
    struct Retour {
        ~Retour() { Plateforme::SimulerEcran(std::nullopt); }
    } retour;
    const QString page = PagePleine(QStringLiteral("T"));
    ASSERT_GT(page.count(QStringLiteral("<!--")), 1000);
    // The number of places left before the bound. Names are numbered from 1, so T followed by this
    // number is the last title to get in and the next one is refused.
    const int libres = NombreJeuxMax - NombreJeux;
    // The store must start with one value per listed title, or the final count of values could not
    // equal the bound.
    ASSERT_EQ(ValeursMises(), NombreJeux);
    ServeurHttp s;
    s.Page(page.toUtf8());
    Pointer(s);
    Repondeur r;
    // Runs while the box is open, since its geometry and scroll bar can be measured at that moment
    // and not after it has closed.
    r.Etape([](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(boite, nullptr);
        EXPECT_EQ(boite->windowTitle(), Textes[124]);
        EXPECT_EQ(boite->text(), TexteMisesAJour());
        const QRect zone(0, 0, 1024, 738);
        EXPECT_TRUE(zone.contains(boite->frameGeometry()))
            << boite->frameGeometry().top() << ' ' << boite->frameGeometry().bottom();
        QAbstractButton* ok = boite->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        // The button's position is relative to its parent, so it is converted to screen
        // coordinates before being compared with the work area.
        const QRect rectOk(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        EXPECT_TRUE(zone.contains(rectOk));
        EXPECT_TRUE(boite->geometry().contains(rectOk));
        auto* defilement = Controle<QScrollArea>(boite, "Defilement");
        ASSERT_NE(defilement, nullptr);
        // A maximum above zero means that the text is taller than the area showing it and can be
        // scrolled.
        EXPECT_GT(defilement->verticalScrollBar()->maximum(), 0);
        auto* texte = qobject_cast<QLabel*>(defilement->widget());
        ASSERT_NE(texte, nullptr);
        EXPECT_EQ(texte->text(), boite->text());
        // The click waits for the next turn of the event loop, so the box closes after this step
        // has returned and not underneath it.
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
    });
    RechercheMisesAJourInternet();
    r.Verifier();
    EXPECT_EQ(NombreJeux, NombreJeuxMax);
    EXPECT_EQ(ValeursMises(), NombreJeuxMax);
    EXPECT_NE(Jeu(QStringLiteral("T%1").arg(libres)), nullptr);
    EXPECT_EQ(Jeu(QStringLiteral("T%1").arg(libres + 1)), nullptr);
    EXPECT_EQ(ValeurRegistre(Mises, QStringLiteral("T%1").arg(libres)), QStringLiteral("1"));
    EXPECT_EQ(ValeurRegistre(Mises, QStringLiteral("T%1").arg(libres + 1)),
              QStringLiteral("<absente>"));
    const QByteArray magasin = Magasin();
    EXPECT_LT(magasin.size(), 8 * 1024);

    // Start after start, pages naming other titles leave the store as it is.
    for (const char* prefixe : {"U", "V", "W"}) {
        SCOPED_TRACE(prefixe);
        // Imitates a restart: the list goes back to the built-in titles while the store keeps its
        // values. The bound must count those remembered titles, otherwise each new page would add
        // more and the store would grow without end.
        LectureListeIntegree();
        RechercheJeuxInstalles();
        LectureListeInternet(PagePleine(QString::fromLatin1(prefixe)));
        SynchronisationMisesAJour();
        EXPECT_EQ(Jeu(QString::fromLatin1(prefixe) + u'1'), nullptr);
        EXPECT_EQ(Magasin(), magasin);
    }
    // A title the store remembers comes back, a known one still takes a
    // greater version.
    LectureListeIntegree();
    LectureListeInternet(QStringLiteral(
        "<html><!--T5#2#01/01/2011#Revenu--><!--Kaldorie#9.99#01/01/2011#Les comtés-->"));
    SynchronisationMisesAJour();
    ASSERT_NE(Jeu(QStringLiteral("T5")), nullptr);
    EXPECT_EQ(Jeu(QStringLiteral("Kaldorie"))->DerniereVersion, QStringLiteral("9.99"));
    EXPECT_EQ(ValeurRegistre(Mises, QStringLiteral("T5")), QStringLiteral("2"));
    // Both updates replaced existing values, so a full store still accepts new versions without
    // gaining an entry.
    EXPECT_EQ(ValeursMises(), NombreJeuxMax);
}

// A version too long to read back from the store is skipped like an invalid
// record; the longest that reads back is kept.
TEST_F(ListeInternet, UneVersionTropLongueEstSautee) {
    // The two versions are one character apart, on each side of the limit.
    LectureListeInternet(
        QStringLiteral("<html><!--Longue#%1#01/01/2010#Trop longue-->"
                       "<!--Juste#%2#01/01/2010#Juste-->")
            .arg(QString(LongueurVersionJeuMax + 1, u'1'), QString(LongueurVersionJeuMax, u'1')));
    SynchronisationMisesAJour();
    EXPECT_EQ(Jeu(QStringLiteral("Longue")), nullptr);
    ASSERT_NE(Jeu(QStringLiteral("Juste")), nullptr);
    EXPECT_EQ(ValeurRegistre(Mises, QStringLiteral("Juste")), QString(LongueurVersionJeuMax, u'1'));
}

namespace {

// Runs the same search from the menu of a real main window, on top of the fixture used for
// playing. The base set-up comes first, then the built-in list is loaded over the state it
// prepared.
class ListeInternetMenu : public TestPartie::Jeu {
  protected:
    void SetUp() override {
        Jeu::SetUp();
        FinDeLigne = QStringLiteral("\r\n");
        LectureListeIntegree();
    }
};

} // namespace

TEST_F(ListeInternetMenu, LeMenuPasseParLesControlesDeLaFenetre) {
    Ouvrir();
    ASSERT_NE(ecran->findChild<QObject*>(QStringLiteral("Inet1")), nullptr);
    ASSERT_NE(ecran->findChild<QObject*>(QStringLiteral("RichTextBox1")), nullptr);
    const QByteArray page = "<html><!--Zorlande#1.00#01/02/2010#Les marches zorlandaises--></html>";
    ServeurHttp s;
    s.Page(page);
    EcrireRegistre(CleProduit, NomValeur::Site, s.Site());
    Repondeur r;
    r.Boite();
    // The call returns once the box has been answered, so the checks below see the finished
    // result.
    ecran->FichierVersion->trigger();
    r.Verifier();
    // The downloaded page is left whole in the text control, markup included, and not just the
    // records taken from it.
    EXPECT_EQ(ecran->RichTextBox1->Text(), QString::fromUtf8(page));
    EXPECT_EQ(r.Titres.value(0), Textes[124]);
    EXPECT_TRUE(r.Textes.value(0).contains(QStringLiteral("Les marches zorlandaises")));
    EXPECT_TRUE(s.SablierPendantRequete);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ListeInternetMenu, UnEchecPendantUnePartieLaLaisseContinuer) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 5);
    // Kept to show that the failed download costs the player nothing.
    const std::int32_t score = Score;
    ServeurHttp s;
    s.Repondre("404 Not Found", "text/html", "absent");
    EcrireRegistre(CleProduit, NomValeur::Site, s.Site());
    Repondeur r;
    r.Boite();
    ecran->FichierVersion->trigger();
    r.Verifier();
    EXPECT_EQ(r.Textes.value(0), Textes[171] + s.Hote());
    // The body of the 404 answer must not reach the text control.
    EXPECT_TRUE(ecran->RichTextBox1->Text().isEmpty());
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_EQ(PaysCherche, 5);
    EXPECT_EQ(Score, score);
    // Unchanged variables would not prove that the window still reacts. Clicking the capital being
    // looked for and finding number 5 marked as found shows that the game really goes on.
    ClicCapitale(5);
    EXPECT_TRUE(DonneesPays[5].Trouve);
}
