// The start-up floor: a bare Qt Widgets window with a menu bar, of the size
// given, measured as the program measures its own start (VORLIA_MESURE_DEMARRAGE):
// the milliseconds from launch to the window exposed and drawn are printed,
// then it quits.
//
//   vorlia_fenetre_nue WIDTHxHEIGHT

#include <QApplication>
#include <QDateTime>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

class Mesure : public QObject {
  public:
    Mesure(QMainWindow* fenetre, double lancement)
        : QObject(fenetre), fenetre_(fenetre), lancement_(lancement) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Expose || fait_ || !fenetre_->windowHandle()->isExposed())
            return false;
        fait_ = true;
        QTimer::singleShot(0, fenetre_, [this] {
            const double maintenant = QDateTime::currentMSecsSinceEpoch() / 1000.0;
            std::printf("%.1f\n", (maintenant - lancement_) * 1000.0);
            std::fflush(stdout);
            fenetre_->close();
        });
        return false;
    }

  private:
    QMainWindow* fenetre_;
    double lancement_;
    bool fait_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int largeur = 800;
    int hauteur = 600;
    if (argc > 1) std::sscanf(argv[1], "%dx%d", &largeur, &hauteur);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Vorlia"));
    for (const char* titre :
         {"Fichier", "Paramétrer", "Scores", "Révision", "Langue / Sprache", "Aide", "À propos"})
        fenetre.menuBar()->addMenu(QString::fromUtf8(titre))->addAction(QStringLiteral("-"));
    fenetre.setCentralWidget(new QWidget);
    fenetre.resize(largeur, hauteur);
    fenetre.show();
    bool ok = false;
    const double lancement = qEnvironmentVariable("VORLIA_MESURE_DEMARRAGE").toDouble(&ok);
    if (ok) fenetre.windowHandle()->installEventFilter(new Mesure(&fenetre, lancement));
    return QApplication::exec();
}
