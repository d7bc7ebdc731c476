#pragma once
// The content description read from pays.txt: the country, its cantons, lakes and rivers.

#include <QColor>
#include <QPointF>
#include <QString>
#include <map>
#include <vector>

namespace Contenu {

inline constexpr int NombreCantons = 26;

// One seed of the canton cells; a larger weight pushes the cell's borders outwards.
struct Germe {
    double x = 0, y = 0, poids = 0;
};

// A flag: a division of the field, up to three tinctures, and an optional charge.
struct Blason {
    QString partition;
    std::vector<QColor> emaux;
    QString meuble;
    QColor emailMeuble;
    double mx = 0.5, my = 0.5, taille = 0.5;
};

struct Canton {
    int numero = 0;
    QString nomFr, nomDe, capitaleFr, capitaleDe, plaque;
    std::vector<Germe> germes;
    QPointF site;
    bool siteDonne = false;
    Blason drapeau;
};

// A lake: a chain of discs (centre and radius), joined smoothly.
struct Lac {
    std::vector<QPointF> centres;
    std::vector<double> rayons;
};

struct Riviere {
    std::vector<QPointF> points;
    double largeurSource = 1, largeurEmbouchure = 2.5;
};

// A mountain area: the relief shading grows towards its centre.
struct Massif {
    QPointF centre;
    double rayon = 0, force = 0;
};

struct Donnees {
    unsigned long long graine = 1;
    double deformation = 12, longueurDeformation = 70;
    double deformationFine = 0, longueurDeformationFine = 20;
    double meandres = 0, longueurMeandres = 30;
    double rugosite = 6, longueurRugosite = 40;
    std::vector<QPointF> contour;
    std::vector<std::vector<QPointF>> frontieresVoisines;
    std::vector<QColor> palette;
    std::map<QString, QColor> emaux;
    std::vector<Canton> cantons; // element k is canton k + 1
    std::vector<Lac> lacs;
    std::vector<Riviere> rivieres;
    std::vector<Massif> massifs;
};

// Reads and checks the file; throws std::runtime_error naming the line on any mistake.
Donnees LectureDonnees(const QString& chemin);

} // namespace Contenu
