/*
 * Examines and drives X11 windows from outside the toolkit, by running xprop, xwininfo and xdotool
 * and reading the text they print. Each of these runs goes through Outil, whose empty text on
 * failure becomes an empty list, no value or -1 in the readers. Windows are named by their X11 id,
 * which Id takes from a widget. Installer is separate: it prepares the settings and sheet files
 * for a start of the game.
 */
#include "tests/bureau/Bureau.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

namespace Bureau {

QString Outil(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    // The wait blocks without running this process's event loop. A tool that cannot be started
    // also ends here, so it gives the same empty text as one that fails.
    if (!p.waitForFinished(5000)) {
        p.kill();
        // The killed process is given a moment to end before its QProcess is destroyed.
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

namespace {
QString Hex(unsigned long fenetre) {
    return QStringLiteral("0x%1").arg(fenetre, 0, 16);
}
// The text after "=" of `xprop -id w prop`, empty when it is absent.
QString Valeur(unsigned long fenetre, const char* propriete) {
    const QString s = Outil(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), Hex(fenetre), QLatin1String(propriete)});
    // A line such as "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 22, 5" gives "1, 1, 22, 5"; an absent
    // property is reported without an equals sign.
    const int egal = s.indexOf(u'=');
    if (egal < 0) return {};
    return s.mid(egal + 1).trimmed();
}
} // namespace

std::vector<unsigned long> ProprieteNombres(unsigned long fenetre, const char* propriete) {
    std::vector<unsigned long> v;
    for (const QString& n : Valeur(fenetre, propriete).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Base 0 accepts both notations of xprop: "0x2" gives 2 and "22" gives 22. Items that are
        // not numbers are left out.
        const unsigned long x = n.trimmed().toULong(&ok, 0);
        if (ok) v.push_back(x);
    }
    return v;
}

QStringList ProprieteAtomes(unsigned long fenetre, const char* propriete) {
    QStringList l;
    for (const QString& n : Valeur(fenetre, propriete).split(u',', Qt::SkipEmptyParts))
        l << n.trimmed();
    return l;
}

std::optional<Motif> IndicationsMotif(unsigned long fenetre) {
    const auto v = ProprieteNombres(fenetre, "_MOTIF_WM_HINTS");
    // The property starts with flags, functions and decorations; fewer than three numbers means it
    // is absent or could not be read.
    if (v.size() < 3) return std::nullopt;
    return Motif{v[0], v[1], v[2]};
}

QRect GeometrieX(unsigned long fenetre) {
    const QString s = Outil(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(fenetre)});
    auto nombre = [&](const char* nom) {
        // The sign is optional because a window may lie partly left of or above the screen:
        // "Width: 640" gives 640, and a missing line gives -1.
        const QRegularExpression re(QLatin1String(nom) + QStringLiteral(":\\s*(-?\\d+)"));
        const auto m = re.match(s);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    return QRect(nombre("Absolute upper-left X"), nombre("Absolute upper-left Y"), nombre("Width"),
                 nombre("Height"));
}

std::vector<unsigned long> Cadre(unsigned long fenetre) {
    // The order is left, right, top, bottom, on which CliquerCaseFermeture relies.
    return ProprieteNombres(fenetre, "_NET_FRAME_EXTENTS");
}

bool Activer(unsigned long fenetre) {
    Outil(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), Hex(fenetre)});
    // Activation is only a request to the window manager, so the active window is polled until it
    // is the right one, for at most 3 seconds.
    return AttendreQue(
        [&] {
            const QString actif =
                Outil(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
            // getactivewindow prints a decimal id; a failed run reads as 0, which matches no real
            // window.
            return actif.trimmed().toULong() == fenetre;
        },
        3000);
}

void Touches(const QString& touches) {
    // No window is named, so the keys go to whichever has the focus: call Activer first.
    Outil(QStringLiteral("xdotool"), {QStringLiteral("key"), touches});
}

void Reduire(unsigned long fenetre) {
    Outil(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Hex(fenetre)});
}

void Cliquer(const QPoint& ecran, int bouton) {
    // Move and click share one run, so the click comes after the pointer has reached the point,
    // given in screen coordinates.
    Outil(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QString::number(ecran.x()), QString::number(ecran.y()),
           QStringLiteral("click"), QString::number(bouton)});
}

void CliquerCaseFermeture(unsigned long fenetre) {
    const QRect g = GeometrieX(fenetre);
    const auto cadre = Cadre(fenetre);
    if (cadre.size() != 4) return;
    // Openbox's own theme puts the close box last in the title bar: a square
    // 8 pixels less than the bar's height, 5 pixels from the frame's right.
    const int barre = static_cast<int>(cadre[2]);
    const int droite = g.x() + g.width() + static_cast<int>(cadre[1]);
    // For a client area at (100, 80), 640 wide, with a right border of 1 and a bar of 22, droite
    // is 741 and the click lands at 741 - 5 - 7 = 729, 80 - 11 = 69.
    Cliquer(QPoint(droite - 5 - (barre - 8) / 2, g.y() - barre / 2));
}

unsigned long Id(const QWidget* w) {
    // Asking for the id creates the native window if the widget has none yet.
    return static_cast<unsigned long>(w->winId());
}

} // namespace Bureau

#include "engine/Communs.h"
#include "platform/Horloge.h"
#include "platform/TableChaines.h"
#include "tests/Outils.h"

namespace Bureau {

void Installer(const QString& dossier) {
    FichiersInfoPresents(dossier);
    // The program's own version, with today's date below, keeps LectureReglages off its first-run
    // and new-version branches.
    EcrireRegistre(CleProduit, QStringLiteral("version"), Plateforme::Chaine(1000));
    EcrireRegistre(CleProduit, QStringLiteral("langue"), QStringLiteral(" 1"));
    EcrireRegistre(CleProduit, QStringLiteral("joueur"), QString());
    EcrireRegistre(CleProduit, QStringLiteral("répertoire"), dossier);
    EcrireRegistre(CleProduit, QStringLiteral("fichier de lancement"),
                   dossier + QStringLiteral("/VORLIA.SCS"));
    EcrireRegistre(CleProduit, QStringLiteral("répertoire information"), dossier);
    EcrireRegistre(CleFamille, QStringLiteral("date"),
                   Plateforme::TexteDate(Plateforme::Aujourdhui()));
}

} // namespace Bureau
