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
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

using namespace Contenu;

namespace {

// The question picture holds outlines up to this size; larger ones get a miniature.
constexpr int LargeurQuestion = 196;
constexpr int HauteurQuestion = 184;
// Numbers fixed by hand: VerificationTailles stops the run if the drawn map no longer agrees with
// them, and DessinCantons writes miniatures for these alone.
const std::set<int> GrandsCantons = {6, 10, 23};

// Creates missing folders and replaces an existing file. Comparing the byte count catches both an
// error (-1) and a partial write.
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

// Lays pictures out row by row in equal cells sized for the largest one. `colonnes` must be above
// zero, as it divides.
QImage Planche(const std::vector<QImage>& images, int colonnes, int echelle, const QColor& fond) {
    int w = 0, h = 0;
    for (const QImage& i : images) {
        w = std::max(w, i.width());
        h = std::max(h, i.height());
    }
    // Rounds up: 26 flags in 7 columns give (26 + 6) / 7 = 4 rows.
    const int lignes = (int(images.size()) + colonnes - 1) / colonnes;
    // The 8 extra pixels are a margin of 4 on each side, matched by the + 4 in the positions
    // below.
    const int cw = w * echelle + 8, ch = h * echelle + 8;
    QImage res(colonnes * cw, lignes * ch, QImage::Format_ARGB32);
    res.fill(fond);
    QPainter p(&res);
    for (std::size_t k = 0; k < images.size(); ++k) {
        const QImage& i = images[k];
        const int x = int(k % std::size_t(colonnes)) * cw + 4,
                  y = int(k / std::size_t(colonnes)) * ch + 4;
        // Without the smooth-scaling hint the enlarged pixels stay sharp squares, which suits a
        // close look.
        p.drawImage(QRect(x, y, i.width() * echelle, i.height() * echelle), i);
    }
    return res;
}

struct Options {
    QString donnees, dossier, application, police;
    bool apercu = false;
};

// Options may stand anywhere among the three positions. Any other count of positions gives
// nullopt, on which Generation prints the usage.
std::optional<Options> LectureOptions(const QStringList& args) {
    Options o;
    QStringList positions;
    for (int k = 1; k < args.size(); ++k) {
        if (args[k] == u"--apercu") {
            o.apercu = true;
        } else if (args[k] == u"--police" && k + 1 < args.size()) {
            // Also steps over the file name, so that it is not counted as a position. A --police
            // in last place has no name after it and is itself taken as a position.
            o.police = args[++k];
        } else {
            positions << args[k];
        }
    }
    if (positions.size() != 3) return std::nullopt;
    o.donnees = positions[0];
    o.dossier = positions[1];
    o.application = positions[2];
    return o;
}

// Registers the font with the running application, so the QGuiApplication must exist already. The
// family is the first one in the file, or the default name if the file lists none.
QString FamillePolice(const QString& police) {
    QString famille = QStringLiteral("DejaVu Sans");
    if (!police.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(police);
        if (id < 0) throw std::runtime_error(("police illisible : " + police).toStdString());
        famille = QFontDatabase::applicationFontFamilies(id).value(0, famille);
    }
    return famille;
}

// Sizes: exactly the three big cantons overflow the question picture.
void VerificationTailles(const Geographie& g) {
    for (int c = 1; c <= NombreCantons; ++c) {
        const QSize s = g.boite[c].size();
        // The two tests are not opposites: a canton 197 or 198 wide is neither large nor small and
        // is refused whichever list it is in. This keeps sizes clear of the limit, where a slight
        // change of the map would tip them over.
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
}

// The pictures written so far, in the order the resource list names them.
struct Ressources {
    QString dossier;
    QStringList fichiers;
    // Pairs of an additional name and the path of the picture it stands for.
    std::vector<std::pair<QString, QString>> alias;
    // Records the name only once the file is written, as Ecriture throws on failure. `nom` is
    // relative to the images folder and may hold subfolders.
    void Image(const QString& nom, const QImage& img) {
        Ecriture(dossier + QStringLiteral("/images/") + nom, img);
        fichiers << QStringLiteral("images/") + nom;
    }
};

// All three lists are indexed by canton number; element 0 stays an empty picture.
struct ImagesCantons {
    std::vector<QImage> contours, nommesFr, nommesDe;
};

// Outlines, named pictures in both languages, and the big cantons' miniatures.
ImagesCantons DessinCantons(const Donnees& d, const Geographie& g, const QString& famille,
                            Ressources& r) {
    ImagesCantons i{std::vector<QImage>(NombreCantons + 1), std::vector<QImage>(NombreCantons + 1),
                    std::vector<QImage>(NombreCantons + 1)};
    for (const Canton& c : d.cantons) {
        const int n = c.numero;
        const std::size_t k = std::size_t(n);
        i.contours[k] = DessinContour(d, g, n);
        i.nommesFr[k] = DessinNomme(d, g, n, c.nomFr, famille);
        i.nommesDe[k] = DessinNomme(d, g, n, c.nomDe, famille);
        // A named picture starts at the corner of the canton's box but can be larger than it, so a
        // long name may leave the map even though the territory fits. Each language is tested
        // before anything of this canton is written.
        for (const QImage* img : {&i.nommesFr[k], &i.nommesDe[k]}) {
            const QRect place(g.boite[n].topLeft(), img->size());
            if (!QRect(0, 0, LargeurCarte, HauteurCarte).contains(place))
                throw std::runtime_error(
                    QStringLiteral("canton %1 : le nom déborde de la carte").arg(n).toStdString());
        }
        r.Image(QStringLiteral("inv/%1.png").arg(n), i.contours[k]);
        r.Image(QStringLiteral("pays/fr/%1.png").arg(n), i.nommesFr[k]);
        r.Image(QStringLiteral("pays/de/%1.png").arg(n), i.nommesDe[k]);
        // The miniature has to fit in 188 x 176, which leaves a margin inside the question
        // picture.
        if (GrandsCantons.count(n))
            r.Image(QStringLiteral("miniature/%1.png").arg(n),
                    Miniature(i.contours[k], LargeurQuestion - 8, HauteurQuestion - 8));
    }
    return i;
}

// Every flag, none twice.
std::vector<QImage> DessinDrapeaux(const Donnees& d, Ressources& r) {
    std::vector<QImage> drapeaux;
    for (const Canton& c : d.cantons) {
        // The comparison is between finished pixels, so two descriptions worded differently but
        // drawn alike are refused too. Flags are stored in canton order, hence k + 1 is the number
        // of the earlier canton.
        const QImage dr = DessinDrapeau(c.drapeau);
        for (std::size_t k = 0; k < drapeaux.size(); ++k)
            if (drapeaux[k] == dr)
                throw std::runtime_error(QStringLiteral("drapeaux %1 et %2 identiques")
                                             .arg(k + 1)
                                             .arg(c.numero)
                                             .toStdString());
        drapeaux.push_back(dr);
        r.Image(QStringLiteral("drapeau/%1.png").arg(c.numero), dr);
    }
    return drapeaux;
}

struct Pictogrammes {
    // A vector keeps the markers in the order listed, while the map of buttons goes through them
    // sorted by name.
    std::vector<std::pair<const char*, QImage>> ronds;
    std::vector<QImage> pastilles;
    std::map<QString, QImage> boutons;
};

// Markers, colour swatches and buttons.
Pictogrammes DessinPictogrammes(const QString& famille, Ressources& r) {
    Pictogrammes p;
    p.ronds = {{"ville", Rond(7, 8, Qt::white)},
               {"pref", Rond(7, 8, QColor(224, 24, 32))},
               {"noir", Rond(16, 16, QColor(20, 20, 24))},
               {"jaune", Rond(20, 20, QColor(255, 214, 0))},
               {"rouge", Rond(16, 16, QColor(224, 24, 32))},
               {"cible", Cible()}};
    for (const auto& [nom, img] : p.ronds) r.Image(QStringLiteral("rond/%1.png").arg(nom), img);
    // Files are numbered from 1 to 40, the palette array from 0.
    for (int k = 1; k <= 40; ++k) {
        p.pastilles.push_back(Pastille(CouleursPalette[k - 1]));
        r.Image(QStringLiteral("couleur/%1.png").arg(k), p.pastilles.back());
    }
    p.boutons = Boutons(famille);
    // The keys already hold the path below the images folder, so they are used unchanged.
    for (const auto& [nom, img] : p.boutons) r.Image(nom, img);
    // The sheet editor's four moves are also known by their plain names.
    for (auto [autre, nom] : {std::pair{"premier", "BTNUp"},
                              {"precedent", "BTNLeft"},
                              {"suivant", "BTNRight"},
                              {"dernier", "BTNDown"}})
        r.alias.emplace_back(QStringLiteral("images/edition/%1.png").arg(autre),
                             QStringLiteral("images/edition/%1.png").arg(nom));
    return p;
}

// Splash and icon: the map with every canton named-coloured, and the country's shape.
void DessinPatienceEtIcone(const QImage& carte, const Donnees& d, const Geographie& g,
                           const QString& famille, Ressources& r) {
    // Works on its own copy, because the plain map is still needed for the previews.
    QImage vive = carte.convertToFormat(QImage::Format_ARGB32);
    {
        // The block ends the painter before the finished picture is read.
        QPainter p(&vive);
        for (int c = 1; c <= NombreCantons; ++c)
            p.drawImage(g.boite[c].topLeft(), DessinNomme(d, g, c, QString(), famille));
    }
    r.Image(QStringLiteral("patience.png"), Patience(vive));
    // Every pixel is set below, so the image needs no fill: opaque black on the territory,
    // transparent elsewhere.
    QImage masque(LargeurCarte, HauteurCarte, QImage::Format_ARGB32);
    for (int y = 0; y < HauteurCarte; ++y)
        for (int x = 0; x < LargeurCarte; ++x)
            masque.setPixel(x, y, g.Territoire(x, y) ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
    QRect boitePays;
    // Starting from an empty rectangle, the union grows to hold all cantons. Cropping to it keeps
    // the sea or neighbours around the country from shrinking the icon's shape.
    for (int c = 1; c <= NombreCantons; ++c) boitePays |= g.boite[c];
    r.Image(QStringLiteral("icone.png"), Icone(masque.copy(boitePays)));
}

// Previews for a person checking the content, never part of the game.
void Apercus(const QString& dossier, const QImage& carte, const Donnees& d, const Geographie& g,
             const ImagesCantons& i, const std::vector<QImage>& drapeaux,
             const Pictogrammes& pictogrammes) {
    for (int c = 1; c <= NombreCantons; ++c) {
        int aire = 0;
        // Counts the canton's pixels by scanning the whole map once per canton; that is slow but
        // happens only with --apercu.
        for (int y = 0; y < HauteurCarte; ++y)
            for (int x = 0; x < LargeurCarte; ++x) aire += g.Canton(x, y) == c;
        std::printf("  %2d %-16s %3d x %3d  %5d px  chef-lieu %d,%d\n", c,
                    d.cantons[std::size_t(c - 1)].nomFr.toUtf8().constData(), g.boite[c].width(),
                    g.boite[c].height(), aire, g.capitale[c].x(), g.capitale[c].y());
    }
    QImage marqueur = Rond(7, 8, Qt::white);
    Ecriture(dossier + QStringLiteral("/apercu-fr.png"), Apercu(carte, g, i.nommesFr, marqueur));
    Ecriture(dossier + QStringLiteral("/apercu-de.png"), Apercu(carte, g, i.nommesDe, marqueur));
    Ecriture(dossier + QStringLiteral("/apercu-contours.png"),
             Apercu(carte, g, i.contours, marqueur));
    // Found cantons named, the others as bare outlines: the easy level in the middle of a
    // stage.
    std::vector<QImage> etats(NombreCantons + 1);
    // Multiples of three take the named picture, so cantons 3, 6 and so on up to 24 count as
    // found; element 0 stays empty.
    for (int c = 1; c <= NombreCantons; ++c)
        etats[std::size_t(c)] = c % 3 ? i.contours[std::size_t(c)] : i.nommesFr[std::size_t(c)];
    QImage e = Apercu(carte, g, etats, marqueur);
    {
        QPainter p(&e);
        const QImage pref = Rond(7, 8, QColor(224, 24, 32));
        // Puts a red marker on the chief town of the same cantons that were shown as found above.
        for (int c = 3; c <= NombreCantons; c += 3) p.drawImage(g.capitale[c], pref);
    }
    Ecriture(dossier + QStringLiteral("/apercu-etats.png"), e);
    Ecriture(dossier + QStringLiteral("/drapeaux.png"),
             Planche(drapeaux, 7, 1, QColor(200, 200, 200)));
    std::vector<QImage> pictos;
    for (const auto& [nom, img] : pictogrammes.ronds) pictos.push_back(img);
    for (const auto& [nom, img] : pictogrammes.boutons) pictos.push_back(img);
    // Five swatches stand for the forty; the indices count from 0, so these are colours 1, 10, 17,
    // 27 and 40.
    for (int k : {0, 9, 16, 26, 39}) pictos.push_back(pictogrammes.pastilles[std::size_t(k)]);
    for (int c : GrandsCantons)
        Ecriture(dossier + QStringLiteral("/apercu-miniature-%1.png").arg(c),
                 Miniature(i.contours[std::size_t(c)], LargeurQuestion - 8, HauteurQuestion - 8));
    Ecriture(dossier + QStringLiteral("/pictos.png"), Planche(pictos, 8, 4, QColor(236, 233, 216)));
}

// Runs the steps in the order their results depend on each other. Any failure below is an
// exception that ends the run, so files written before it stay on disk.
int Generation(const QStringList& args) {
    const std::optional<Options> o = LectureOptions(args);
    if (!o) {
        std::fprintf(stderr, "usage : vorlia_generateur <pays.txt> <dossier contenu> "
                             "<dossier application> [--police <fichier>] [--apercu]\n");
        return 2;
    }
    const QString famille = FamillePolice(o->police);
    const Donnees d = LectureDonnees(o->donnees);
    const Geographie g = ConstructionGeographie(d);
    // Comes before the first write, so a map with unsuitable sizes leaves the earlier content
    // untouched.
    VerificationTailles(g);

    // Passed through the drawing steps below, it collects the name of each picture as it is
    // written.
    Ressources r{o->dossier, {}, {}};
    const QImage carte = DessinCarte(d, g);
    r.Image(QStringLiteral("carte.png"), carte);
    const ImagesCantons cantons = DessinCantons(d, g, famille, r);
    const std::vector<QImage> drapeaux = DessinDrapeaux(d, r);
    const Pictogrammes pictogrammes = DessinPictogrammes(famille, r);
    DessinPatienceEtIcone(carte, d, g, famille, r);

    Ecriture(o->dossier + QStringLiteral("/cantons.txt"), TableCantons(d, g));
    // Not a picture, so it is added to the list by hand.
    r.fichiers << QStringLiteral("cantons.txt");
    // Has to follow the last picture and the line above, since it lists only what has been
    // recorded by then.
    Ecriture(o->dossier + QStringLiteral("/contenu.qrc"), ListeRessources(r.fichiers, r.alias));

    // Filled by FichierPoints through the pointer and read for the summary at the end.
    BilanPoints bilan;
    Ecriture(o->application + QStringLiteral("/VORLIA.pts"), FichierPoints(g, &bilan));
    for (const auto& [nom, wav] : Sons()) Ecriture(o->application + u'/' + nom, wav);

    // Previews are saved directly with Ecriture and not through `r`, which keeps them out of the
    // resource list.
    if (o->apercu) Apercus(o->dossier, carte, d, g, cantons, drapeaux, pictogrammes);

    std::printf("vorlia_generateur : %d segments, %d séparateurs", bilan.segments,
                bilan.separateurs);
    for (int c : GrandsCantons)
        std::printf(", canton %d %d x %d", c, g.boite[c].width(), g.boite[c].height());
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Must be created before any font is loaded or text is drawn, which Qt allows only with a GUI
    // application in place.
    QGuiApplication app(argc, argv);
    try {
        // arguments() no longer holds the options Qt handles itself, so they do not disturb the
        // count of positions.
        return Generation(app.arguments());
    } catch (const std::exception& e) {
        // Every error thrown in the steps above ends here as one line on stderr. The exit code is
        // 1, against 2 for a wrong command line.
        std::fprintf(stderr, "vorlia_generateur : %s\n", e.what());
        return 1;
    }
}
