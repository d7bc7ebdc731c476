/*
 * Turns a line-based text file into one checked Donnees value. Each line loses its comment, is
 * split at its first space into a key and a value, and goes through a chain of key tests that
 * store it. Two pointers remember the open canton or river, so that later lines land in the block
 * begun above them. Small parsers for numbers, groups, points and colours throw at the first bad
 * value. A second pass then checks what no single line can show, such as the number of cantons or
 * a missing name.
 */
#include "donnees.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <set>
#include <stdexcept>

namespace Contenu {

namespace {

[[noreturn]] void Echec(int ligne, const QString& message) {
    throw std::runtime_error(
        QStringLiteral("pays.txt, ligne %1 : %2").arg(ligne).arg(message).toStdString());
}

double Nombre(const QString& texte, int ligne) {
    bool ok = false;
    const double v = texte.toDouble(&ok);
    if (!ok) Echec(ligne, QStringLiteral("nombre attendu, lu « %1 »").arg(texte));
    return v;
}

// "a b c, d e f, ..." -> groups of numbers, each of `taille` values.
std::vector<std::vector<double>> Groupes(const QString& texte, int taille, int ligne) {
    // With `taille` 2, "1 2, 3 4" gives {1,2} and {3,4}, while "1 2 3" throws. A comma at the end
    // is ignored, and an empty text gives an empty list, so callers that need a group must ask for
    // it.
    std::vector<std::vector<double>> res;
    for (const QString& groupe : texte.split(u',', Qt::SkipEmptyParts)) {
        // Tabs and runs of blanks become single spaces first, so columns may be aligned freely.
        const QStringList mots = groupe.simplified().split(u' ', Qt::SkipEmptyParts);
        if (mots.size() != taille)
            Echec(ligne, QStringLiteral("groupe de %1 nombres attendu : « %2 »")
                             .arg(taille)
                             .arg(groupe.trimmed()));
        std::vector<double> v;
        for (const QString& m : mots) v.push_back(Nombre(m, ligne));
        res.push_back(v);
    }
    return res;
}

// Groupes has already refused any group that does not hold exactly two values, so both indices
// exist here.
std::vector<QPointF> Points(const QString& texte, int ligne) {
    std::vector<QPointF> res;
    for (const auto& g : Groupes(texte, 2, ligne)) res.emplace_back(g[0], g[1]);
    return res;
}

// Colour names known to Qt are accepted besides the # notation.
QColor Couleur(const QString& texte, int ligne) {
    const QColor c = QColor::fromString(texte);
    if (!c.isValid()) Echec(ligne, QStringLiteral("couleur invalide « %1 »").arg(texte));
    return c;
}

} // namespace

Donnees LectureDonnees(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("impossible de lire " + chemin).toStdString());
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(u'\n');

    // Keys absent from the file keep the default values set in the structure.
    Donnees d;
    // At most one of these two is set at a time. They point into vectors of `d`, so each is taken
    // again after the push_back that may move the elements.
    Canton* canton = nullptr;
    Riviere* riviere = nullptr;
    for (int n = 0; n < lignes.size(); ++n) {
        const int num = n + 1;
        QString ligne = lignes[n];
        // A '#' starts a comment, except when it begins a colour such as #a0b0c0.
        for (int k = ligne.indexOf(u'#'); k >= 0; k = ligne.indexOf(u'#', k + 1)) {
            // "lac 1 2 3 # note" is cut because a space follows the sign, "#note" because it
            // starts the line, and "email x #a0b0c0" stays whole. A remark after a value therefore
            // needs a blank after its sign.
            if (k == 0 || k + 1 >= ligne.size() || !ligne[k + 1].isLetterOrNumber()) {
                ligne.truncate(k);
                break;
            }
        }
        // Also drops the carriage return left by files with Windows line ends.
        ligne = ligne.trimmed();
        if (ligne.isEmpty()) continue;
        // Only the first space separates, so "nom-fr Val Noir" keeps "Val Noir" as its value. A
        // key alone gets an empty value.
        const int blanc = ligne.indexOf(u' ');
        const QString cle = blanc < 0 ? ligne : ligne.left(blanc);
        const QString valeur = blanc < 0 ? QString() : ligne.mid(blanc + 1).trimmed();

        if (cle == u"graine") {
            d.graine = valeur.toULongLong();
        } else if (cle == u"deformation") {
            const auto g = Groupes(valeur, 2, num);
            d.deformation = g.at(0)[0];
            d.longueurDeformation = g.at(0)[1];
            // The fine deformation is optional: "12 70, 3 20" sets both scales, "12 70" leaves the
            // fine one at its defaults.
            if (g.size() > 1) {
                d.deformationFine = g[1][0];
                d.longueurDeformationFine = g[1][1];
            }
        } else if (cle == u"meandres") {
            const auto g = Groupes(valeur, 2, num);
            d.meandres = g.at(0)[0];
            d.longueurMeandres = g.at(0)[1];
        } else if (cle == u"rugosite") {
            const auto g = Groupes(valeur, 2, num);
            d.rugosite = g.at(0)[0];
            d.longueurRugosite = g.at(0)[1];
        } else if (cle == u"contour") {
            const auto p = Points(valeur, num);
            // Repeated lines extend the same outline, whereas every `voisine` line starts a
            // separate polyline.
            d.contour.insert(d.contour.end(), p.begin(), p.end());
        } else if (cle == u"voisine") {
            d.frontieresVoisines.push_back(Points(valeur, num));
        } else if (cle == u"palette") {
            for (const QString& c : valeur.split(u' ', Qt::SkipEmptyParts))
                d.palette.push_back(Couleur(c, num));
        } else if (cle == u"email") {
            const QStringList mots = valeur.split(u' ', Qt::SkipEmptyParts);
            if (mots.size() != 2) Echec(num, QStringLiteral("email <nom> <couleur> attendu"));
            // Flags copy the colour when their line is read, so a tincture has to be defined above
            // its first use. Defining a name again changes only the flags that follow.
            d.emaux[mots[0]] = Couleur(mots[1], num);
        } else if (cle == u"massif") {
            for (const auto& g : Groupes(valeur, 4, num))
                d.massifs.push_back({QPointF(g[0], g[1]), g[2], g[3]});
        } else if (cle == u"lac") {
            Lac lac;
            // Centres and radii are pushed in pairs, which keeps both lists the same length.
            for (const auto& g : Groupes(valeur, 3, num)) {
                lac.centres.emplace_back(g[0], g[1]);
                lac.rayons.push_back(g[2]);
            }
            if (lac.centres.empty()) Echec(num, QStringLiteral("lac vide"));
            d.lacs.push_back(lac);
            // A lake closes the open river but leaves the canton open.
            riviere = nullptr;
        } else if (cle == u"riviere") {
            const auto g = Groupes(valeur, 2, num);
            d.rivieres.push_back({});
            riviere = &d.rivieres.back();
            riviere->largeurSource = g.at(0)[0];
            riviere->largeurEmbouchure = g.at(0)[1];
            // Canton keys after a river are refused until the next `canton` line.
            canton = nullptr;
        } else if (cle == u"cours") {
            if (!riviere) Echec(num, QStringLiteral("« cours » hors d'une rivière"));
            const auto p = Points(valeur, num);
            riviere->points.insert(riviere->points.end(), p.begin(), p.end());
        } else if (cle == u"canton") {
            const int numero = int(Nombre(valeur, num));
            // Cantons must come in the order 1, 2, 3 and so on: after two of them only 3 is
            // accepted. This is what makes element k canton k + 1, and it rules out duplicates and
            // gaps.
            if (numero != int(d.cantons.size()) + 1)
                Echec(num, QStringLiteral("canton %1 attendu").arg(d.cantons.size() + 1));
            d.cantons.push_back({});
            canton = &d.cantons.back();
            canton->numero = numero;
            riviere = nullptr;
        } else {
            if (!canton) Echec(num, QStringLiteral("clé inconnue « %1 »").arg(cle));
            if (cle == u"nom-fr") {
                canton->nomFr = valeur;
            } else if (cle == u"nom-de") {
                canton->nomDe = valeur;
            } else if (cle == u"chef-lieu-fr") {
                canton->capitaleFr = valeur;
            } else if (cle == u"chef-lieu-de") {
                canton->capitaleDe = valeur;
            } else if (cle == u"plaque") {
                canton->plaque = valeur;
            } else if (cle == u"site") {
                // Only the first point counts. The flag below tells a given site from the default
                // (0, 0).
                canton->site = Points(valeur, num).at(0);
                canton->siteDonne = true;
            } else if (cle == u"germes") {
                for (const auto& g : Groupes(valeur, 3, num))
                    canton->germes.push_back({g[0], g[1], g[2]});
            } else if (cle == u"drapeau") {
                const QStringList mots = valeur.split(u' ', Qt::SkipEmptyParts);
                if (mots.size() < 2) Echec(num, QStringLiteral("drapeau <partition> <émaux…>"));
                // The division's name is not checked here; DessinDrapeau throws on one it does not
                // know.
                canton->drapeau.partition = mots[0];
                for (int k = 1; k < mots.size(); ++k) {
                    auto it = d.emaux.find(mots[k]);
                    if (it == d.emaux.end())
                        Echec(num, QStringLiteral("émail inconnu « %1 »").arg(mots[k]));
                    canton->drapeau.emaux.push_back(it->second);
                }
            } else if (cle == u"meuble") {
                const QStringList mots = valeur.split(u' ', Qt::SkipEmptyParts);
                // With two words the charge keeps its defaults, centred and half the flag's side.
                // Five words also set its place and size, as fractions of that side.
                if (mots.size() != 2 && mots.size() != 5)
                    Echec(num, QStringLiteral("meuble <forme> <émail> [x y taille]"));
                canton->drapeau.meuble = mots[0];
                auto it = d.emaux.find(mots[1]);
                if (it == d.emaux.end())
                    Echec(num, QStringLiteral("émail inconnu « %1 »").arg(mots[1]));
                canton->drapeau.emailMeuble = it->second;
                if (mots.size() == 5) {
                    canton->drapeau.mx = Nombre(mots[2], num);
                    canton->drapeau.my = Nombre(mots[3], num);
                    canton->drapeau.taille = Nombre(mots[4], num);
                }
            } else {
                Echec(num, QStringLiteral("clé inconnue « %1 »").arg(cle));
            }
        }
    }

    // Whole-file checks: the engine relies on every one of them.
    if (int(d.cantons.size()) != NombreCantons)
        Echec(lignes.size(), QStringLiteral("%1 cantons lus, 26 attendus").arg(d.cantons.size()));
    if (d.contour.size() < 4) Echec(0, QStringLiteral("contour du pays trop court"));
    if (d.palette.size() < 4) Echec(0, QStringLiteral("palette de moins de 4 couleurs"));
    static const QRegularExpression plaque(QStringLiteral("^[A-Z]{2}$"));
    std::set<QString> plaques;
    for (const Canton& c : d.cantons) {
        const QString qui = QStringLiteral("canton %1 : ").arg(c.numero);
        for (const QString* t : {&c.nomFr, &c.nomDe, &c.capitaleFr, &c.capitaleDe}) {
            if (t->isEmpty()) Echec(0, qui + QStringLiteral("nom manquant"));
            if (t->contains(u'#') || t->contains(u'"') || t->contains(u'\\'))
                Echec(0, qui + QStringLiteral("caractère interdit dans « %1 »").arg(*t));
            // "é" (0xE9) passes, "œ" (0x153) is refused.
            for (QChar ch : *t)
                if (ch.unicode() > 0xFF)
                    Echec(0, qui + QStringLiteral("« %1 » hors du jeu Latin-1").arg(*t));
        }
        if (!plaque.match(c.plaque).hasMatch())
            Echec(0, qui + QStringLiteral("plaque « %1 » invalide").arg(c.plaque));
        // insert reports false when the plate is already in the set.
        if (!plaques.insert(c.plaque).second)
            Echec(0, qui + QStringLiteral("plaque « %1 » en double").arg(c.plaque));
        if (c.germes.empty()) Echec(0, qui + QStringLiteral("aucun germe"));
        if (c.drapeau.partition.isEmpty()) Echec(0, qui + QStringLiteral("drapeau manquant"));
    }
    return d;
}

} // namespace Contenu
