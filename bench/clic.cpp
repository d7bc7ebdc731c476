// The click's latency: whole games at each level played through the real
// main window on a real display; for every map click, the time from the
// click reaching the viewport to the window having drawn the map and the
// side boxes again. Prints the median and the 99th percentile for right
// and wrong answers. Clicks that open a window (end of a stage, top ten)
// are not counted: their time is the window's.

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Points.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"
#include "platform/Horloge.h"
#include "platform/Registre.h"
#include "platform/Son.h"
#include "storage/Parametrage.h"
#include "storage/Registre.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// Times the end of each repaint of the main window (an update request).
class Application : public QApplication {
  public:
    using QApplication::QApplication;
    // Each event passes through here before Qt delivers it. The paints of child widgets happen
    // inside the window's update request, so both paint flags are already set when the counter
    // goes up. The counter moves only after the base call returns, which makes it mark a finished
    // repaint and not the start of one.
    bool notify(QObject* o, QEvent* e) override {
        const bool peinture = e->type() == QEvent::Paint && o->isWidgetType();
        const bool mise = e->type() == QEvent::UpdateRequest && o == Fenetre;
        const bool r = QApplication::notify(o, e);
        if (peinture) {
            auto* w = static_cast<QWidget*>(o);
            // Paint events go to the widget drawn, often a child of the map or of a side box, so
            // the parents are climbed to find which area it belongs to. Pointers still null match
            // nothing, as p is never null in the loop.
            for (QWidget* p = w; p; p = p->parentWidget()) {
                if (p == Vue) PeintVue = true;
                if (p == Cotes[0] || p == Cotes[1]) PeintCote = true;
            }
        }
        if (mise) ++Misesajour;
        return r;
    }
    QWidget* Fenetre = nullptr;
    QWidget* Vue = nullptr;
    QWidget* Cotes[2] = {nullptr, nullptr};
    int Misesajour = 0;
    bool PeintVue = false;
    bool PeintCote = false;
};

Application* App() {
    // The cast holds because main builds an Application as the program's only application object.
    return static_cast<Application*>(qApp);
}

// Set when a modal window is seen and cleared before each click, so a window that opened and
// closed again during a click still leaves its trace.
bool Ouverte = false;

// Answers every window that waits for the player with its default button,
// after typing a name where one is asked.
void Repondre() {
    // Called from a timer in main, which keeps firing inside the event loop of a modal window;
    // nothing else would close that window.
    QWidget* m = QApplication::activeModalWidget();
    if (!m) return;
    Ouverte = true;
    // The answer is deferred with m as its context, so it is dropped if m is destroyed first.
    // Several ticks can queue an answer for the same window, and the test for the active window
    // discards those that come too late.
    QTimer::singleShot(0, m, [m] {
        if (QApplication::activeModalWidget() != m) return;
        if (auto* b = qobject_cast<QMessageBox*>(m)) {
            QAbstractButton* d = b->defaultButton();
            (d ? d : b->buttons().first())->click();
            return;
        }
        for (QLineEdit* e : m->findChildren<QLineEdit*>())
            if (e->isVisible() && e->text().isEmpty()) e->setText(QStringLiteral("Camille"));
        // One click is enough, hence the return; a dialog with no such button is accepted directly
        // below.
        for (QPushButton* p : m->findChildren<QPushButton*>())
            if (p->isVisible() && p->isEnabled() &&
                (p->isDefault() || p->objectName() == QStringLiteral("Command1"))) {
                p->click();
                return;
            }
        if (auto* d = qobject_cast<QDialog*>(m)) d->accept();
    });
}

// Times in milliseconds, one entry for each counted click.
struct Mesures {
    std::vector<double> bonnes;
    std::vector<double> mauvaises;
};

// Interpolates between the two nearest ranks, and gives 0 for an empty list. For 1, 2, 3, 10 and q
// = 0.99, k is 2.97, so i is 2, f is 0.97 and the result is 3 * 0.03 + 10 * 0.97 = 9.79. The
// vector is taken by value, so sorting leaves the caller's order alone.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double k = q * (static_cast<double>(v.size()) - 1);
    const auto i = static_cast<std::size_t>(k);
    const double f = k - static_cast<double>(i);
    return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
}

// Borrowed pointer: main owns the window and sets this before the first game.
EcranPrincipal* Ecran = nullptr;

QWidget* Interieur() {
    return Ecran->Carte->Interieur();
}

QPoint PointCapitale(int i) {
    const DescriptionPays& p = DonneesPays[i];
    return {Plateforme::Left(Ecran->ImageRégion[0]) + p.CapitaleX + 3,
            Plateforme::Top(Ecran->ImageRégion[0]) + p.CapitaleY + 4};
}

// Brings a point of the map into the viewport with the scroll bars.
QPoint Visible(QPoint p) {
    // A point less than 20 pixels from an edge counts as outside. In a viewport 400 wide the inner
    // range is 20 to 379 and its centre 199, so x = 390 moves the horizontal bar by 191.
    const QRect r = Interieur()->rect().adjusted(20, 20, -20, -20);
    if (!r.contains(p)) {
        if (p.x() < r.left() || p.x() > r.right())
            Ecran->BarreH->setValue(Ecran->BarreH->value() + p.x() - r.center().x());
        if (p.y() < r.top() || p.y() > r.bottom())
            Ecran->BarreV->setValue(Ecran->BarreV->value() + p.y() - r.center().y());
        // Lets the repaint caused by scrolling run now, so that it is not charged to the click.
        QApplication::processEvents();
    }
    return p;
}

// One click at a point of the viewport, timed to the end of the repaint
// that follows it; nullopt when it opened a window or drew nothing.
std::optional<double> Clic(QPoint p) {
    // Empties the queue first, since a repaint left from earlier work would otherwise end the
    // measurement too soon.
    QApplication::processEvents();
    // The event is sent straight to a widget, so the child under the point must be found here and
    // the position converted to its coordinates.
    QWidget* w = Interieur()->childAt(p);
    if (!w) w = Interieur();
    const QPoint local = w->mapFrom(Interieur(), p);
    const QPoint global = w->mapToGlobal(local);
    Application* a = App();
    a->PeintVue = a->PeintCote = false;
    Ouverte = false;
    const int avant = a->Misesajour;
    QElapsedTimer t;
    t.start();
    QMouseEvent appui(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        {});
    // A press can open a window or hide the map; the release is then left out.
    if (QApplication::activeModalWidget() == nullptr && Interieur()->isVisible())
        QApplication::sendEvent(w, &relache);
    // Waits for one more finished repaint than before the press, for about two seconds at most.
    // The short wait for events keeps the loop from spinning while nothing is pending.
    while (a->Misesajour == avant && t.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (a->Misesajour == avant) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (Ouverte || a->Misesajour == avant || !(a->PeintVue || a->PeintCote)) return std::nullopt;
    return ms;
}

// Draws evenly among the cantons neither asked for nor found yet; 0 means that none is left and no
// wrong answer can be given.
int AutreCanton(std::mt19937& alea) {
    std::vector<int> c;
    for (int i = 1; i <= NombreCantons; ++i)
        if (i != PaysCherche && !DonneesPays[i].Trouve) c.push_back(i);
    if (c.empty()) return 0;
    return c[std::uniform_int_distribution<std::size_t>(0, c.size() - 1)(alea)];
}

void Partie(const char* option, Mesures& m, std::mt19937& alea) {
    // Queued before the menu item is triggered, because the start dialog exists only once the
    // trigger is under way; the callback then runs from the dialog's event loop.
    QTimer::singleShot(0, [option] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d) return;
        d->findChild<QLineEdit*>(QStringLiteral("BoîteNomJoueur"))
            ->setText(QStringLiteral("Camille"));
        d->findChild<QRadioButton*>(QString::fromUtf8(option))->setChecked(true);
        d->findChild<QPushButton*>(QStringLiteral("BoutonSortie"))->click();
    });
    Ecran->FichierNouveau->trigger();
    int coups = 0;
    // The four playing stages have codes 1 to 4, so any other mode ends the loop. The counter
    // stops a game that no longer advances after 1999 turns.
    while (EtapeEnCours >= Mode::Cantons && EtapeEnCours <= Mode::Plaques && ++coups < 2000) {
        const int cherche = PaysCherche;
        if (cherche < 1 || cherche > NombreCantons) break;
        // A wrong answer before one question in three.
        if (std::uniform_int_distribution<int>(0, 2)(alea) == 0) {
            if (const int autre = AutreCanton(alea)) {
                // A changed score is the proof that the click was taken as an answer; otherwise
                // its time is thrown away.
                const std::int32_t score = Score;
                if (auto ms = Clic(Visible(PointCapitale(autre))); ms && Score != score)
                    m.mauvaises.push_back(*ms);
            }
        }
        // If the wrong answer moved the game to another question, the right canton is no longer
        // the one noted above, so the turn starts again.
        if (PaysCherche != cherche) continue;
        const std::int16_t restants = RestantATrouver;
        const auto ms = Clic(Visible(PointCapitale(cherche)));
        if (ms && (RestantATrouver != restants || PaysCherche != cherche)) m.bonnes.push_back(*ms);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Application app(argc, argv);
    Q_INIT_RESOURCE(contenu);
    // Settings, saved games and the parameter file all go into this folder, deleted on exit, so a
    // run leaves the player's own files alone.
    QTemporaryDir dossier;
    // Must be set before the registry is reloaded on the next line.
    qputenv("VORLIA_REGISTRE", (dossier.path() + QStringLiteral("/registre")).toLocal8Bit());
    Plateforme::Registre::Recharger();
    QApplication::setQuitOnLastWindowClosed(false);
    CreationCleRegistre(CleProduit);
    Langue = 1;
    ChargementTextes();
    VersionProgramme = Textes[0];
    ChargementPays();
    CheminApplication = QCoreApplication::applicationDirPath();
    if (argc > 1) CheminApplication = QString::fromLocal8Bit(argv[1]);
    RepertoireSauvegarde = dossier.path();
    RepertoireInformation = dossier.path();
    FichierParametrage = dossier.path() + QStringLiteral("/VORLIA.SCS");
    if (!ChargementPoints()) return 1;
    // Sounds are played as in the game.
    Plateforme::FixerHorloge(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0)));

    QTimer repondeur;
    QObject::connect(&repondeur, &QTimer::timeout, [] { Repondre(); });
    // Started before the window is built, so that windows opened during start-up are answered too.
    repondeur.start(1);

    auto ecran = std::make_unique<EcranPrincipal>();
    Ecran = ecran.get();
    ecran->show();
    QElapsedTimer attente;
    attente.start();
    while (attente.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Registered only after half a second of event handling, which keeps the first drawing out of
    // the counts.
    app.Fenetre = ecran.get();
    app.Vue = ecran->Carte;
    app.Cotes[0] = ecran->BoîteScore;
    app.Cotes[1] = ecran->BoîteRestants;

    // A fixed seed repeats the same draws from run to run with the same standard library.
    std::mt19937 alea(7);
    std::printf("%-10s %-6s %6s %10s %10s %10s\n", "level", "answer", "clicks", "median", "p99",
                "max");
    Mesures toutes;
    bool dansBudget = true;
    for (const char* option : {"NiveauFacile", "NiveauMoyen", "NiveauDifficile", "NiveauExpert"}) {
        Mesures m;
        Partie(option, m, alea);
        for (const auto& [nom, v] :
             {std::pair{"right", &m.bonnes}, std::pair{"wrong", &m.mauvaises}}) {
            const double p99 = Quantile(*v, 0.99);
            // The level name is the option without its first six letters: "NiveauFacile" prints as
            // "Facile".
            std::printf("%-10s %-6s %6zu %8.2f ms %7.2f ms %7.2f ms\n", option + 6, nom, v->size(),
                        Quantile(*v, 0.5), p99,
                        v->empty() ? 0.0 : *std::max_element(v->begin(), v->end()));
            // Each level and answer must hold the budget by itself; one slow row gives "over" even
            // if the overall figure is below 16 ms. An empty row counts as 0.
            dansBudget = dansBudget && p99 <= 16.0;
        }
        toutes.bonnes.insert(toutes.bonnes.end(), m.bonnes.begin(), m.bonnes.end());
        toutes.mauvaises.insert(toutes.mauvaises.end(), m.mauvaises.begin(), m.mauvaises.end());
    }
    std::printf("all: right %zu clicks, median %.2f ms, p99 %.2f ms; wrong %zu clicks, median %.2f "
                "ms, p99 %.2f ms "
                "(budget p99 16 ms: %s)\n",
                toutes.bonnes.size(), Quantile(toutes.bonnes, 0.5), Quantile(toutes.bonnes, 0.99),
                toutes.mauvaises.size(), Quantile(toutes.mauvaises, 0.5),
                Quantile(toutes.mauvaises, 0.99), dansBudget ? "within" : "over");
    repondeur.stop();
    ecran.reset();
    return 0;
}
