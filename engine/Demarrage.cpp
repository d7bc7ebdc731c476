#include "engine/Demarrage.h"

#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/Defilement.h"
#include "engine/Disposition.h"
#include "engine/EcranPrincipal.h"
#include "engine/Langue.h"
#include "engine/Libelles.h"
#include "engine/Points.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "platform/Fichiers.h"
#include "platform/Horloge.h"
#include "platform/Images.h"
#include "platform/Preparation.h"
#include "platform/Son.h"
#include "storage/FichiersInfo.h"
#include "storage/Parametrage.h"
#include "storage/Registre.h"
#include "storage/Reglages.h"
#include "storage/SonsSysteme.h"
#include "windows/Patience.h"

#include <QApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// VORLIA_MESURE_DEMARRAGE holds the launch instant in seconds since the
// epoch (as the shell's EPOCHREALTIME gives it): once the main window has been
// exposed and painted, the milliseconds since then are printed (and the
// window's size on the error output) and the program quits.
class MesureDemarrage : public QObject {
  public:
    MesureDemarrage(EcranPrincipal* ecran, double lancement)
        : QObject(ecran), ecran_(ecran), lancement_(lancement) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Expose || fait_ || !ecran_->windowHandle()->isExposed())
            return false;
        fait_ = true;
        QTimer::singleShot(0, ecran_, [this] {
            const double maintenant = QDateTime::currentMSecsSinceEpoch() / 1000.0;
            std::printf("%.1f\n", (maintenant - lancement_) * 1000.0);
            std::fprintf(stderr, "fenetre %dx%d\n", ecran_->width(), ecran_->height());
            std::fflush(stdout);
            ecran_->close();
        });
        return false;
    }

  private:
    EcranPrincipal* ecran_;
    double lancement_;
    bool fait_ = false;
};

void MesurerDemarrage(EcranPrincipal* ecran) {
    bool ok = false;
    const double lancement = qEnvironmentVariable("VORLIA_MESURE_DEMARRAGE").toDouble(&ok);
    if (!ok || !ecran->windowHandle()) return;
    ecran->windowHandle()->installEventFilter(new MesureDemarrage(ecran, lancement));
}

// Centred by its inner area; a window larger than the screen keeps its top
// left corner (menus and map) on the screen.
void CentrageFenetre(EcranPrincipal* e) {
    const int tpp = Plateforme::TwipsParPixelX();
    const int haut =
        static_cast<int>(std::floor((HauteurEcran - Plateforme::ScaleHeight(e)) / 2.0));
    const int gauche =
        static_cast<int>(std::floor((LargeurEcran - Plateforme::ScaleWidth(e)) / 2.0));
    Plateforme::SetFenetreTop(e, std::max(0, haut) * tpp);
    Plateforme::SetFenetreLeft(e, std::max(0, gauche) * tpp);
}

} // namespace

namespace {
QPointer<QTranslator> traducteur;
}

void TraductionsQt() {
    if (!traducteur) traducteur = new QTranslator(qApp);
    QCoreApplication::removeTranslator(traducteur);
    const QString nom = Langue == 2 ? QStringLiteral("qtbase_de") : QStringLiteral("qtbase_fr");
    if (traducteur->load(nom, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
}

int Main() {
    HauteurFenetre = 0;
    LargeurFenetre = 0;
    FinDeLigne = QStringLiteral("\r\n");
    // What the splash and the first screen show is decoded beside the
    // start-up, in the order they ask for it.
    Plateforme::Images::Prevoir(ImagesPremierEcran());
    Plateforme::Preparation::ApresApplication();
    CheminApplication = QCoreApplication::applicationDirPath();
    if (CheminApplication.size() > 1 &&
        (CheminApplication.endsWith(u'/') || CheminApplication.endsWith(u'\\')))
        CheminApplication.chop(1);
    return Execution();
}

int Execution() {
    std::unique_ptr<EcranPrincipal> ecran(Demarrage());
    int code = 1;
    if (ecran) {
        MesurerDemarrage(ecran.get());
        code = QApplication::exec();
    }
    ecran.reset();
    LiberationQt();
    return code;
}

void LiberationQt() {
    // Our windows go; Qt's own (a tooltip) close, and those that delete
    // themselves on closing (help) do so now.
    for (QWidget* f : QApplication::topLevelWidgets())
        if (!f->parentWidget()) f->close();
    QList<QPointer<QWidget>> fenetres;
    for (QWidget* f : Plateforme::Fenetres()) fenetres << f;
    for (const QPointer<QWidget>& f : fenetres) delete f.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Plateforme::Son::Liberer();
    if (traducteur) {
        QCoreApplication::removeTranslator(traducteur);
        delete traducteur.data();
    }
    QPixmapCache::clear();
    Plateforme::Images::Arreter();
    Plateforme::Preparation::Fin();
}

EcranPrincipal* Demarrage() {
    Plateforme::Aide::Installer();
    LectureReglages();
    TraductionsQt();
    SonActif = true;
    if (!ChargementPoints()) {
        RestaurationSonsSysteme();
        return nullptr;
    }
    AffichagePatience();
    Plateforme::PointeurSablier();
    auto* ecran = new EcranPrincipal();
    ecran->show();
    Plateforme::PointeurNormal();
    return ecran;
}

void InitialisationEcranPrincipal() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    Plateforme::SetFenetreTop(e, 0);
    Plateforme::PointeurSablier();
    LibellesEcranPrincipal();
    FichierAideDeLaLangue();
    ChargementParametrage();
    HauteurImageRecherchee = static_cast<std::int16_t>(Plateforme::Height(e->ImageRecherchée));
    LargeurImageRecherchee = static_cast<std::int16_t>(Plateforme::Width(e->ImageRecherchée));
    ChargementPays();
    DispositionEcran();
    CentrageFenetre(e);
    e->update();
    Plateforme::Randomize();
    InitialisationSpecifique();

    const int gauche = Plateforme::Left(e->ImageRégion[0]);
    const int haut = Plateforme::Top(e->ImageRégion[0]);
    for (std::int16_t n = 1; n <= NombreCantons; ++n) {
        e->CreationRepere(n);
        const DescriptionPays& p = DonneesPays[n];
        e->Pays[n]->hide();
        e->rond[n]->hide();
        e->inv[n]->hide();
        Plateforme::Move(e->rond[n], gauche + p.CapitaleX, haut + p.CapitaleY);
        Plateforme::Move(e->Pays[n], gauche + p.ImageX, haut + p.ImageY);
        Plateforme::Move(e->inv[n], gauche + p.ImageX, haut + p.ImageY);
    }
    // The named pictures (ChargementImagesPays) come with the other pictures
    // that idle shows nothing of, once the window is on the screen.

    SonErreur = CheminComplet(CheminApplication, QStringLiteral("carte_er.wav"));
    SonBonneReponse = CheminComplet(CheminApplication, QStringLiteral("carte_ok.wav"));
    SonGagne = CheminComplet(CheminApplication, QStringLiteral("carte_ga.wav"));
    SonPerdu = CheminComplet(CheminApplication, QStringLiteral("carte_pe.wav"));
    SonFiche = CheminComplet(CheminApplication, QStringLiteral("carte_hl.wav"));
    Niveau = NiveauJeu::Aucun;

    // Markers above every picture and outline; where two cantons overlap the
    // higher-numbered one lies above.
    Plateforme::ZOrder(e->ImageRégion[0]);
    for (int n = 1; n <= NombreCantons; ++n) {
        Plateforme::ZOrder(e->Pays[n]);
        Plateforme::ZOrder(e->inv[n]);
    }
    for (int n = 1; n <= NombreCantons; ++n) Plateforme::ZOrder(e->rond[n]);

    // Every language's sheet file is looked for, whatever the current one;
    // one that cannot be created leaves the start-up going on.
    for (std::int16_t l = 1; l <= NombreLangues && l < static_cast<int>(CheminFichierInfo.size());
         ++l) {
        CheminFichierInfo[l] = CheminComplet(RepertoireInformation, NomFichierInfo[l]);
        if (!Plateforme::FichierNormalExiste(CheminFichierInfo[l])) CreationFichierInfo(l);
    }

    EtapeEnCours = Mode::Repos;
    MasquagePanneauJeu();
    DimensionnementCarteAvecColonne();
    RafraichissementCarte();
    AucuneReponse = true;
    PartieAchevee = false;
    ConseilFicheVu = false;
    Plateforme::PointeurNormal();
}
