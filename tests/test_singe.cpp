// The monkey test: the real main window driven by a seeded random stream of
// events (map and marker clicks, the pass and help buttons, every menu item,
// every dialog answered at random, the scroll bars, a clock that jumps),
// with the game's invariants checked after every event. On a failure it
// prints the seed and the event number; VORLIA_SINGE_GRAINE replays a seed,
// VORLIA_SINGE_EVENEMENTS sets the number of events. With VORLIA_SINGE_SUIVI
// set to n, the events done are printed every n events, for bench/monkey to
// follow the run.

#include "tests/test_partie_ecran_outils.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <random>

using namespace TestPartie;

namespace {

std::uint64_t Nombre(const char* variable, std::uint64_t defaut) {
    bool ok = false;
    const std::uint64_t v = qEnvironmentVariable(variable).toULongLong(&ok);
    return ok ? v : defaut;
}

// Names typed into the dialogs: ordinary, empty, long, accented, and the
// kind that must never become a path or markup.
const QStringList Noms = {
    QStringLiteral("Camille"),
    QString(),
    QStringLiteral("   "),
    QStringLiteral("Zoé Müller"),
    QStringLiteral("../../évasion"),
    QStringLiteral("/tmp/ailleurs"),
    QStringLiteral("a\\b:c*d?e\"f<g>h|"),
    QStringLiteral("<b>gras</b>&amp;"),
    QString(300, u'x'),
    QStringLiteral("Ελένη 李"),
    QStringLiteral("%1 %s %n"),
};

// What a set of folders holds: every entry with its size and time.
QStringList Releve(const QStringList& dossiers) {
    QStringList r;
    for (const QString& d : dossiers) {
        QDirIterator it(d, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo i = it.fileInfo();
            r << i.filePath() + u' ' + QString::number(i.size()) + u' ' +
                     QString::number(i.lastModified().toMSecsSinceEpoch());
        }
    }
    r.sort();
    return r;
}

// The names in a folder (not what lies beneath them).
QStringList Entrees(const QString& dossier) {
    QStringList r;
    for (const QString& n : QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot))
        r << dossier + u'/' + n;
    return r;
}

class Singe : public Jeu {
  protected:
    void SetUp() override {
        Jeu::SetUp();
        graine = Nombre("VORLIA_SINGE_GRAINE", 20260314);
        evenements = Nombre("VORLIA_SINGE_EVENEMENTS", 3000);
        suivi = Nombre("VORLIA_SINGE_SUIVI", 0);
        alea.seed(graine);
        horloge = QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0));
        Plateforme::FixerHorloge(horloge);
        // The current folder is the test's own, as the game makes the save
        // folder current: what the dialogs create there stays in the test.
        depart = QDir::currentPath();
        QDir::setCurrent(dossier);
        // The folders of the program and of the build outside the test's own.
        surveilles = {QStringLiteral(VORLIA_APP_DIR),
                      QStringLiteral(VORLIA_SOURCE_DIR) + QStringLiteral("/resources")};
        // Beside the test's folders, and where the test was started.
        plats = {depart, qEnvironmentVariable("VORLIA_TEST_RACINE")};
        avant = Etat();
        repondeur.setInterval(1);
        QObject::connect(&repondeur, &QTimer::timeout, [this] { Repondre(); });
        repondeur.start();
    }
    void TearDown() override {
        repondeur.stop();
        // Whatever is still open is closed without a question.
        while (QWidget* m = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
            Attendre();
        }
        QDir::setCurrent(depart);
        Jeu::TearDown();
    }

    double Uniforme() { return std::uniform_real_distribution<double>(0.0, 1.0)(alea); }
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); }
    template <class T> T* Parmi(const QList<T*>& l) {
        return l.isEmpty() ? nullptr : l[Entre(0, static_cast<int>(l.size()) - 1)];
    }
    void Noter(const QString& s) {
        ++comptes[s.left(s.indexOf(u' ', 3)).trimmed()];
        if (bavard) std::cout << numero << ": " << s.toStdString() << std::endl;
        journal.push_back(QStringLiteral("%1: ").arg(numero) + s);
        if (journal.size() > 12) journal.pop_front();
    }

    // Answers the window that waits for the player: a random button of a
    // message box; in a dialog, random text, options and list rows, then a
    // random button. A dialog still open after a few answers is cancelled.
    void Repondre() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || enAttente) return;
        // The answer runs once this slot has returned: a box that it opens
        // runs its own loop, in which this timer must fire again.
        enAttente = true;
        QTimer::singleShot(0, m, [this, m] {
            enAttente = false;
            if (QApplication::activeModalWidget() == m) Repondre(m);
        });
        QTimer::singleShot(0, &repondeur, [this] { enAttente = false; });
    }
    void Repondre(QWidget* m) {
        // A message box may stand over the dialog that raised it, and the
        // statistics over the top ten that opened them; never two other
        // dialogs or two boxes at once.
        QStringList dialogues;
        QStringList boites;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowModality() != Qt::NonModal)
                (qobject_cast<QMessageBox*>(w) ? boites : dialogues) << w->objectName();
        const bool statistiques = dialogues.size() == 2 &&
                                  dialogues.contains(QStringLiteral("AffichageScores")) &&
                                  dialogues.contains(QStringLiteral("Stats"));
        if ((dialogues.size() > 1 && !statistiques) || boites.size() > 1)
            erreur = QStringLiteral("two modal windows: ") + (dialogues + boites).join(u',');
        if (!essais.count(m))
            QObject::connect(m, &QObject::destroyed, &repondeur, [this, m] { essais.erase(m); });
        if (++essais[m] > 6) {
            Noter(QStringLiteral("  cancels %1").arg(m->objectName()));
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
            return;
        }
        if (auto* b = qobject_cast<QMessageBox*>(m)) {
            QAbstractButton* bouton = Parmi(b->buttons());
            Noter(QStringLiteral("  box \"%1\": %2").arg(b->text().left(60), bouton->text()));
            bouton->click();
            return;
        }
        for (QLineEdit* e : m->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && Uniforme() < 0.5) {
                const QString nom = Noms[Entre(0, static_cast<int>(Noms.size()) - 1)];
                e->setText(nom);
                Noter(QStringLiteral("  types \"%1\"").arg(nom.left(40)));
            }
        for (QAbstractButton* o : m->findChildren<QAbstractButton*>())
            if ((qobject_cast<QRadioButton*>(o) || qobject_cast<QCheckBox*>(o)) && o->isVisible() &&
                o->isEnabled() && Uniforme() < 0.3) {
                o->click();
                Noter(QStringLiteral("  option %1").arg(o->objectName()));
            }
        for (QListWidget* l : m->findChildren<QListWidget*>())
            if (l->isVisible() && l->count() > 0 && Uniforme() < 0.5)
                l->setCurrentRow(Entre(0, l->count() - 1));
        QList<QPushButton*> boutons;
        QPushButton* defaut = nullptr;
        for (QPushButton* p : m->findChildren<QPushButton*>())
            if (p->isVisible() && p->isEnabled()) {
                boutons << p;
                if (p->isDefault()) defaut = p;
            }
        // The default button half of the time, so that games get going.
        QPushButton* choisi = defaut && Uniforme() < 0.5 ? defaut : Parmi(boutons);
        if (QPushButton* p = choisi) {
            Noter(QStringLiteral("  %1 in %2").arg(p->objectName(), m->objectName()));
            p->click();
        } else {
            Noter(QStringLiteral("  closes %1").arg(m->objectName()));
            m->close();
        }
    }

    QList<QAction*> Commandes() const {
        QList<QAction*> r;
        std::function<void(const QList<QAction*>&)> parcourir = [&](const QList<QAction*>& l) {
            for (QAction* a : l) {
                if (a->menu())
                    parcourir(a->menu()->actions());
                else if (!a->isSeparator())
                    r << a;
            }
        };
        parcourir(ecran->menuBar()->actions());
        return r;
    }

    void Cliquer(QPoint p) {
        QWidget* w = Interieur()->childAt(p);
        if (!w) w = Interieur();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(Interieur(), p));
    }

    // One event of the stream.
    void Evenement() {
        // The clock moves on: mostly seconds, sometimes hours (past
        // midnight too), now and then back a little.
        const double saut = Uniforme();
        const qint64 secondes = saut < 0.9    ? Entre(0, 20)
                                : saut < 0.98 ? Entre(60, 30000)
                                              : -Entre(1, 90);
        horloge = horloge.addSecs(secondes);
        Plateforme::FixerHorloge(horloge);
        std::vector<double> tirages;
        for (int k = 0; k < 32; ++k) tirages.push_back(Uniforme());
        Plateforme::ScripterTirages(tirages);

        double u = Uniforme();
        // During a game, half the menu items become answers, so that games
        // go on long enough to end.
        if (u >= 0.86 && EtapeEnCours != Mode::Repos && Uniforme() < 0.5) u = 0.5;
        if (u < 0.35) {
            const QRect r = Interieur()->rect();
            const QPoint p(Entre(0, r.width() - 1), Entre(0, r.height() - 1));
            Noter(QStringLiteral("map click at %1,%2").arg(p.x()).arg(p.y()));
            Cliquer(p);
        } else if (u < 0.62) {
            // The answer asked, so that games go to their end.
            if (PaysCherche >= 1 && PaysCherche <= NombreCantons) {
                Noter(QStringLiteral("click at the capital of %1").arg(PaysCherche));
                Cliquer(PointCapitale(PaysCherche));
            }
        } else if (u < 0.72) {
            QList<Plateforme::Image*> ronds;
            for (int i = 1; i <= NombreCantons; ++i)
                if (ecran->rond[i] && ecran->rond[i]->isVisible()) ronds << ecran->rond[i];
            if (Plateforme::Image* r = Parmi(ronds)) {
                Noter(QStringLiteral("marker %1").arg(ronds.indexOf(r)));
                QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
            }
        } else if (u < 0.80) {
            QPushButton* b = Uniforme() < 0.6 ? ecran->BoutonPasse : ecran->BoutonGruge;
            if (b->isVisible() && b->isEnabled()) {
                Noter(b == ecran->BoutonPasse ? QStringLiteral("pass") : QStringLiteral("help"));
                b->click();
            }
        } else if (u < 0.86) {
            QScrollBar* b = Uniforme() < 0.5 ? ecran->BarreH : ecran->BarreV;
            const int v = Entre(b->minimum(), b->maximum());
            Noter(QStringLiteral("scroll to %1").arg(v));
            b->setValue(v);
        } else {
            QList<QAction*> commandes;
            for (QAction* a : Commandes())
                if (a->isEnabled() && a->isVisible()) commandes << a;
            if (QAction* a = Parmi(commandes)) {
                Noter(QStringLiteral("menu \"%1\"").arg(a->text()));
                a->trigger();
            }
        }
        Attendre();
    }

    QByteArray Empreinte(const QString& chemin) const {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }

    // The invariants; an empty text when they all hold.
    QString Invariants() {
        if (!erreur.isEmpty()) return erreur;
        if (Score > 999999) return QStringLiteral("score %1").arg(Score);
        if (EtapeEnCours < Mode::Repos || EtapeEnCours > Mode::Revision)
            return QStringLiteral("mode %1").arg(EtapeEnCours);
        if (EtapeEnCours >= Mode::Cantons && EtapeEnCours <= Mode::Plaques) {
            int restants = 0;
            for (int i = 1; i <= NombreCantons; ++i) restants += DonneesPays[i].Trouve ? 0 : 1;
            if (restants != RestantATrouver)
                return QStringLiteral("%1 left to find, %2 not found")
                    .arg(RestantATrouver)
                    .arg(restants);
        }
        if (QWidget* m = QApplication::activeModalWidget())
            return QStringLiteral("a modal window stayed open: ") + m->objectName();
        const std::vector<QWidget*>& ouvertes = Plateforme::Fenetres();
        const QWidgetList vivants = QApplication::allWidgets();
        for (QWidget* f : ouvertes)
            if (!vivants.contains(f))
                return QStringLiteral("a closed window is still in the collection");
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qobject_cast<QMessageBox*>(w) || qobject_cast<QMenu*>(w))
                continue;
            if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
            if (w->objectName() == QStringLiteral("Aide")) continue; // the platform's help viewer
            if (std::find(ouvertes.begin(), ouvertes.end(), w) == ouvertes.end())
                return QStringLiteral("open window not in the collection: ") + w->objectName();
        }
        // Every parameter file the program wrote reads back.
        const QString fichier = FichierParametrage;
        const QByteArray e = Empreinte(fichier);
        if (!e.isEmpty() && (e != empreinte || fichier != dernierFichier)) {
            empreinte = e;
            dernierFichier = fichier;
            const auto ordre = OrdreEtapes;
            std::array<bool, NombreCantons + 1> exclus{};
            for (int i = 1; i <= NombreCantons; ++i) exclus[i] = DonneesPays[i].Exclu;
            const auto scores = MeilleursScores;
            const auto nombres = NombreScores;
            const bool relu = LectureParametrage();
            OrdreEtapes = ordre;
            for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = exclus[i];
            MeilleursScores = scores;
            NombreScores = nombres;
            if (!relu) return QStringLiteral("the parameter file does not read back: ") + fichier;
        }
        if (numero % 50 == 0 || numero == evenements) {
            // The statistics export belongs in the application folder.
            const QString export_ = QStringLiteral(VORLIA_APP_DIR "/VORL_STA.TXT ");
            auto sansExport = [&](QStringList l) {
                l.erase(std::remove_if(l.begin(), l.end(),
                                       [&](const QString& e) { return e.startsWith(export_); }),
                        l.end());
                return l;
            };
            const QStringList apres = sansExport(Etat());
            const QStringList avant = sansExport(this->avant);
            if (apres != avant) {
                for (const QString& l : apres)
                    if (!avant.contains(l)) return QStringLiteral("touched outside the test: ") + l;
                for (const QString& l : avant)
                    if (!apres.contains(l)) return QStringLiteral("removed outside the test: ") + l;
            }
        }
        return {};
    }

    std::map<QString, int> comptes;
    std::array<int, 8> modes{};
    bool bavard = qEnvironmentVariableIsSet("VORLIA_SINGE_BAVARD");
    std::uint64_t graine = 0;
    std::uint64_t evenements = 0;
    std::uint64_t numero = 0;
    std::uint64_t suivi = 0;
    std::mt19937_64 alea;
    QDateTime horloge;
    QTimer repondeur;
    std::map<QWidget*, int> essais;
    std::deque<QString> journal;
    QString erreur;
    bool enAttente = false;
    QStringList surveilles;
    QStringList plats;
    QString depart;
    QStringList Etat() const {
        QStringList r = Releve(surveilles);
        for (const QString& d : plats) r += Entrees(d);
        // Other programs come and go in the temporary folder: only what
        // bears a name the test types is looked for there.
        for (const QString& e : Entrees(QDir::tempPath()))
            for (const QString& n : Noms)
                if (n.trimmed().size() >= 3 &&
                    QFileInfo(e).fileName().contains(QFileInfo(n).fileName()))
                    r << e;
        return r;
    }
    QStringList avant;
    QByteArray empreinte;
    QString dernierFichier;
};

} // namespace

TEST_F(Singe, LesInvariantsTiennentApresChaqueEvenement) {
    Ouvrir();
    std::cout << "monkey: seed " << graine << ", " << evenements << " events" << std::endl;
    for (numero = 1; numero <= evenements; ++numero) {
        if (!ecran->isVisible()) {
            // Quit from the menu: the program starts again.
            Noter(QStringLiteral("start again"));
            ecran.reset();
            EtatInitial();
            Ouvrir();
        }
        Evenement();
        if (EtapeEnCours >= Mode::Repos && EtapeEnCours <= Mode::Revision) ++modes[EtapeEnCours];
        const QString e = Invariants();
        if (!e.isEmpty()) {
            QString dernier;
            for (const QString& l : journal) dernier += QStringLiteral("\n    ") + l;
            FAIL() << "seed " << graine << ", event " << numero << ": " << e.toStdString()
                   << "\n  last events:" << dernier.toStdString()
                   << "\n  replay: VORLIA_SINGE_GRAINE=" << graine
                   << " VORLIA_SINGE_EVENEMENTS=" << numero;
        }
        if (suivi && numero % suivi == 0) std::cout << "monkey: event " << numero << std::endl;
    }
    std::cout << "events after which each mode held:";
    for (int m = 0; m <= 7; ++m) std::cout << ' ' << m << ':' << modes[m];
    std::cout << "\nwhat was done:";
    for (const auto& [quoi, n] : comptes) std::cout << "\n  " << n << "  " << quoi.toStdString();
    std::cout << std::endl;
}
