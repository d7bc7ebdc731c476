// vorlia_generateur: builds every content file of the game from resources/pays.txt.
//
//   vorlia_generateur <pays.txt> <content folder> <application folder>
//                     [--police <font file>] [--apercu]
//
// The content folder receives the pictures, cantons.txt and contenu.qrc; the application
// folder the region map VORLIA.pts and the five wav files. --apercu also writes preview sheets
// (apercu-fr.png, apercu-de.png, apercu-etats.png, drapeaux.png, pictos.png) into the content
// folder.

#include "dessin.h"
#include "donnees.h"
#include "drapeaux.h"
#include "geographie.h"
#include "pictos.h"
#include "sons.h"
#include "sorties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <cstdio>
#include <set>
#include <stdexcept>

using namespace Contenu;

namespace {

// The question picture holds outlines up to this size; larger ones get a miniature.
constexpr int LargeurQuestion = 196;
constexpr int HauteurQuestion = 184;
const std::set<int> GrandsCantons = {6, 10, 23};

void Ecriture(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenu) != contenu.size())
        throw std::runtime_error(("écriture impossible : " + chemin).toStdString());
}

void Ecriture(const QString& chemin, const QImage& image) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    if (!image.save(chemin, "PNG"))
        throw std::runtime_error(("écriture impossible : " + chemin).toStdString());
}

QImage Planche(const std::vector<QImage>& images, int colonnes, int echelle, const QColor& fond) {
    int w = 0, h = 0;
    for (const QImage& i : images) {
        w = std::max(w, i.width());
        h = std::max(h, i.height());
    }
    const int lignes = (int(images.size()) + colonnes - 1) / colonnes;
    const int cw = w * echelle + 8, ch = h * echelle + 8;
    QImage res(colonnes * cw, lignes * ch, QImage::Format_ARGB32);
    res.fill(fond);
    QPainter p(&res);
    for (std::size_t k = 0; k < images.size(); ++k) {
        const QImage& i = images[k];
        const int x = int(k % std::size_t(colonnes)) * cw + 4,
                  y = int(k / std::size_t(colonnes)) * ch + 4;
        p.drawImage(QRect(x, y, i.width() * echelle, i.height() * echelle), i);
    }
    return res;
}

int Generation(const QStringList& args) {
    QStringList positions;
    QString police;
    bool apercu = false;
    for (int k = 1; k < args.size(); ++k) {
        if (args[k] == u"--apercu") {
            apercu = true;
        } else if (args[k] == u"--police" && k + 1 < args.size()) {
            police = args[++k];
        } else {
            positions << args[k];
        }
    }
    if (positions.size() != 3) {
        std::fprintf(stderr, "usage : vorlia_generateur <pays.txt> <dossier contenu> "
                             "<dossier application> [--police <fichier>] [--apercu]\n");
        return 2;
    }
    const QString dossier = positions[1], application = positions[2];

    QString famille = QStringLiteral("DejaVu Sans");
    if (!police.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(police);
        if (id < 0) throw std::runtime_error(("police illisible : " + police).toStdString());
        famille = QFontDatabase::applicationFontFamilies(id).value(0, famille);
    }

    const Donnees d = LectureDonnees(positions[0]);
    const Geographie g = ConstructionGeographie(d);

    // Sizes: exactly the three big cantons overflow the question picture.
    for (int c = 1; c <= NombreCantons; ++c) {
        const QSize s = g.boite[c].size();
        const bool grand = s.width() > LargeurQuestion + 2 || s.height() > HauteurQuestion + 2;
        const bool petit = s.width() <= LargeurQuestion && s.height() <= HauteurQuestion;
        if (GrandsCantons.count(c) ? !grand : !petit)
            throw std::runtime_error(
                QStringLiteral("canton %1 : %2 x %3 ne respecte pas la taille voulue")
                    .arg(c)
                    .arg(s.width())
                    .arg(s.height())
                    .toStdString());
    }

    QStringList fichiers;
    std::vector<std::pair<QString, QString>> alias;
    auto image = [&](const QString& nom, const QImage& img) {
        Ecriture(dossier + QStringLiteral("/images/") + nom, img);
        fichiers << QStringLiteral("images/") + nom;
    };

    const QImage carte = DessinCarte(d, g);
    image(QStringLiteral("carte.png"), carte);

    std::vector<QImage> contours(NombreCantons + 1), nommesFr(NombreCantons + 1),
        nommesDe(NombreCantons + 1);
    for (const Canton& c : d.cantons) {
        const int n = c.numero;
        contours[std::size_t(n)] = DessinContour(d, g, n);
        nommesFr[std::size_t(n)] = DessinNomme(d, g, n, c.nomFr, famille);
        nommesDe[std::size_t(n)] = DessinNomme(d, g, n, c.nomDe, famille);
        for (const QImage* img : {&nommesFr[std::size_t(n)], &nommesDe[std::size_t(n)]}) {
            const QRect r(g.boite[n].topLeft(), img->size());
            if (!QRect(0, 0, LargeurCarte, HauteurCarte).contains(r))
                throw std::runtime_error(
                    QStringLiteral("canton %1 : le nom déborde de la carte").arg(n).toStdString());
        }
        image(QStringLiteral("inv/%1.png").arg(n), contours[std::size_t(n)]);
        image(QStringLiteral("pays/fr/%1.png").arg(n), nommesFr[std::size_t(n)]);
        image(QStringLiteral("pays/de/%1.png").arg(n), nommesDe[std::size_t(n)]);
        if (GrandsCantons.count(n))
            image(QStringLiteral("miniature/%1.png").arg(n),
                  Miniature(contours[std::size_t(n)], LargeurQuestion - 8, HauteurQuestion - 8));
    }

    std::vector<QImage> drapeaux;
    for (const Canton& c : d.cantons) {
        const QImage dr = DessinDrapeau(c.drapeau);
        for (std::size_t k = 0; k < drapeaux.size(); ++k)
            if (drapeaux[k] == dr)
                throw std::runtime_error(QStringLiteral("drapeaux %1 et %2 identiques")
                                             .arg(k + 1)
                                             .arg(c.numero)
                                             .toStdString());
        drapeaux.push_back(dr);
        image(QStringLiteral("drapeau/%1.png").arg(c.numero), dr);
    }

    const std::pair<const char*, QImage> ronds[] = {{"ville", Rond(7, 8, Qt::white)},
                                                    {"pref", Rond(7, 8, QColor(224, 24, 32))},
                                                    {"noir", Rond(16, 16, QColor(20, 20, 24))},
                                                    {"jaune", Rond(20, 20, QColor(255, 214, 0))},
                                                    {"rouge", Rond(16, 16, QColor(224, 24, 32))},
                                                    {"cible", Cible()}};
    for (const auto& [nom, img] : ronds) image(QStringLiteral("rond/%1.png").arg(nom), img);
    std::vector<QImage> pastilles;
    for (int k = 1; k <= 40; ++k) {
        pastilles.push_back(Pastille(CouleursPalette[k - 1]));
        image(QStringLiteral("couleur/%1.png").arg(k), pastilles.back());
    }
    const auto boutons = Boutons(famille);
    for (const auto& [nom, img] : boutons) image(nom, img);
    // The sheet editor's four moves are also known by their plain names.
    for (auto [autre, nom] : {std::pair{"premier", "BTNUp"},
                              {"precedent", "BTNLeft"},
                              {"suivant", "BTNRight"},
                              {"dernier", "BTNDown"}})
        alias.emplace_back(QStringLiteral("images/edition/%1.png").arg(autre),
                           QStringLiteral("images/edition/%1.png").arg(nom));

    // Splash and icon: the map with every canton named-coloured, and the country's shape.
    QImage vive = carte.convertToFormat(QImage::Format_ARGB32);
    {
        QPainter p(&vive);
        for (int c = 1; c <= NombreCantons; ++c)
            p.drawImage(g.boite[c].topLeft(), DessinNomme(d, g, c, QString(), famille));
    }
    image(QStringLiteral("patience.png"), Patience(vive));
    QImage masque(LargeurCarte, HauteurCarte, QImage::Format_ARGB32);
    for (int y = 0; y < HauteurCarte; ++y)
        for (int x = 0; x < LargeurCarte; ++x)
            masque.setPixel(x, y, g.Territoire(x, y) ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
    QRect boitePays;
    for (int c = 1; c <= NombreCantons; ++c) boitePays |= g.boite[c];
    image(QStringLiteral("icone.png"), Icone(masque.copy(boitePays)));

    const QByteArray table = TableCantons(d, g);
    Ecriture(dossier + QStringLiteral("/cantons.txt"), table);
    fichiers << QStringLiteral("cantons.txt");
    Ecriture(dossier + QStringLiteral("/contenu.qrc"), ListeRessources(fichiers, alias));

    BilanPoints bilan;
    Ecriture(application + QStringLiteral("/VORLIA.pts"), FichierPoints(g, &bilan));
    for (const auto& [nom, wav] : Sons()) Ecriture(application + u'/' + nom, wav);

    if (apercu) {
        for (int c = 1; c <= NombreCantons; ++c) {
            int aire = 0;
            for (int y = 0; y < HauteurCarte; ++y)
                for (int x = 0; x < LargeurCarte; ++x) aire += g.Canton(x, y) == c;
            std::printf("  %2d %-16s %3d x %3d  %5d px  chef-lieu %d,%d\n", c,
                        d.cantons[std::size_t(c - 1)].nomFr.toUtf8().constData(),
                        g.boite[c].width(), g.boite[c].height(), aire, g.capitale[c].x(),
                        g.capitale[c].y());
        }
        QImage marqueur = Rond(7, 8, Qt::white);
        Ecriture(dossier + QStringLiteral("/apercu-fr.png"), Apercu(carte, g, nommesFr, marqueur));
        Ecriture(dossier + QStringLiteral("/apercu-de.png"), Apercu(carte, g, nommesDe, marqueur));
        Ecriture(dossier + QStringLiteral("/apercu-contours.png"),
                 Apercu(carte, g, contours, marqueur));
        // Found cantons named, the others as bare outlines: the easy level in the middle of a
        // stage.
        std::vector<QImage> etats(NombreCantons + 1);
        for (int c = 1; c <= NombreCantons; ++c)
            etats[std::size_t(c)] = c % 3 ? contours[std::size_t(c)] : nommesFr[std::size_t(c)];
        QImage e = Apercu(carte, g, etats, marqueur);
        {
            QPainter p(&e);
            const QImage pref = Rond(7, 8, QColor(224, 24, 32));
            for (int c = 3; c <= NombreCantons; c += 3) p.drawImage(g.capitale[c], pref);
        }
        Ecriture(dossier + QStringLiteral("/apercu-etats.png"), e);
        Ecriture(dossier + QStringLiteral("/drapeaux.png"),
                 Planche(drapeaux, 7, 1, QColor(200, 200, 200)));
        std::vector<QImage> pictos;
        for (const auto& [nom, img] : ronds) pictos.push_back(img);
        for (const auto& [nom, img] : boutons) pictos.push_back(img);
        for (int k : {0, 9, 16, 26, 39}) pictos.push_back(pastilles[std::size_t(k)]);
        for (int c : GrandsCantons)
            Ecriture(dossier + QStringLiteral("/apercu-miniature-%1.png").arg(c),
                     Miniature(contours[std::size_t(c)], LargeurQuestion - 8, HauteurQuestion - 8));
        Ecriture(dossier + QStringLiteral("/pictos.png"),
                 Planche(pictos, 8, 4, QColor(236, 233, 216)));
    }

    std::printf("vorlia_generateur : %d segments, %d séparateurs", bilan.segments,
                bilan.separateurs);
    for (int c : GrandsCantons)
        std::printf(", canton %d %d x %d", c, g.boite[c].width(), g.boite[c].height());
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    try {
        return Generation(app.arguments());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorlia_generateur : %s\n", e.what());
        return 1;
    }
}
