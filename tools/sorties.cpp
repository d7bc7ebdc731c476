/*
 * Builds three pieces of data in memory and returns them to the caller; nothing is written to disk
 * here. The region map is run-length coded row by row into four-byte records, while the canton
 * table and the resource list are assembled as text and returned as UTF-8. Names and paths go
 * through an escaping helper before they enter either text. The three public functions share no
 * state and can be called in any order.
 */
#include "sorties.h"

#include <stdexcept>

namespace Contenu {

namespace {

// Appends four bytes: the group, the abscissa low byte first, then the canton. Abscissa 300 is
// 0x012C and is stored as 2C 01.
void Enregistrement(QByteArray& f, std::uint8_t groupe, int abscisse, std::uint8_t pays) {
    f.append(char(groupe));
    const auto a = std::uint16_t(std::int16_t(abscisse));
    f.append(char(a & 0xFF));
    f.append(char(a >> 8));
    f.append(char(pays));
}

QString Echappement(const QString& t) {
    QString r;
    for (QChar c : t) {
        // The added backslash keeps a quote inside a name from ending the quoted entry. A line
        // feed is written as two characters instead, so an entry stays on one line.
        if (c == u'"' || c == u'\\') r += u'\\';
        if (c == QChar(10)) {
            r += QStringLiteral("\\n");
            continue;
        }
        r += c;
    }
    return r;
}

QString Xml(const QString& t) {
    return t.toHtmlEscaped();
}

} // namespace

QByteArray FichierPoints(const Geographie& g, BilanPoints* bilan) {
    int derniere = -1;
    for (int y = 0; y < HauteurCarte; ++y)
        for (int x = 0; x < LargeurCarte; ++x)
            if (g.Canton(x, y)) derniere = y;
    if (derniere < 0) throw std::runtime_error("aucun canton sur la carte");

    QByteArray f;
    Enregistrement(f, 0, 0, 4); // format mark
    int segments = 0, separateurs = 0;
    // With the last canton on row 10 and an offset of 2, this gives 13 rows. The first two hold
    // only their separator, and the closing one after the loop brings the separators to 14.
    const int lignes = derniere + DecalageCadre + 1;
    for (int ly = 0; ly < lignes; ++ly) {
        Enregistrement(f, 0, 0, 0);
        ++separateurs;
        const int y = ly - DecalageCadre;
        if (y < 0) continue;
        // A run starts right after its abscissa: a canton beginning at map x has abscissa
        // x + frame - 1.
        int avant = 0;
        // Only changes of canton are recorded, starting from 0 at the left edge. The row 0 0 5 5 0
        // gives canton 5 at abscissa 3, then 0 at abscissa 5. A run touching the right edge gets
        // no closing record.
        for (int x = 0; x < LargeurCarte; ++x) {
            const int c = g.Canton(x, y);
            if (c == avant) continue;
            const int abscisse = x + DecalageCadre - 1;
            // Such a record would have the same four bytes as a row separator.
            if (abscisse == 0 && c == 0)
                throw std::runtime_error("segment confondu avec un séparateur");
            Enregistrement(f, 0, abscisse, std::uint8_t(c));
            ++segments;
            avant = c;
        }
    }
    Enregistrement(f, 0, 0, 0);
    ++separateurs;
    if (segments > MaxSegments || separateurs > MaxSeparateurs)
        throw std::runtime_error(
            QStringLiteral(
                "carte des régions trop grande : %1 segments (max %2), %3 séparateurs (max %4)")
                .arg(segments)
                .arg(MaxSegments)
                .arg(separateurs)
                .arg(MaxSeparateurs)
                .toStdString());
    // The counts are optional and are filled in only once both limits hold.
    if (bilan) *bilan = {segments, separateurs};
    return f;
}

QByteArray TableCantons(const Donnees& d, const Geographie& g) {
    QString t;
    t += QStringLiteral("# Canton and capital records, generated from resources/pays.txt.\n"
                        "# French canton: name#map#left#top#plate; capital: name#x#y.\n"
                        "# German entries hold the name alone.\n\n");
    auto ligne = [&](int n, const QString& texte) {
        t += QStringLiteral("%1 \"%2\"\n").arg(n).arg(Echappement(texte));
    };
    for (const Canton& c : d.cantons) {
        const QRect& b = g.boite[c.numero];
        // Canton 5 gets entries 2005, 2205, 4005 and 4205; the blocks stay apart while canton
        // numbers are below 200.
        ligne(
            2000 + c.numero,
            QStringLiteral("%1#0#%2#%3#%4").arg(c.nomFr).arg(b.left()).arg(b.top()).arg(c.plaque));
    }
    t += u'\n';
    for (const Canton& c : d.cantons) ligne(2200 + c.numero, c.nomDe);
    t += u'\n';
    for (const Canton& c : d.cantons) {
        const QPoint& p = g.capitale[c.numero];
        ligne(4000 + c.numero, QStringLiteral("%1#%2#%3").arg(c.capitaleFr).arg(p.x()).arg(p.y()));
    }
    t += u'\n';
    for (const Canton& c : d.cantons) ligne(4200 + c.numero, c.capitaleDe);
    return t.toUtf8();
}

QByteArray ListeRessources(const QStringList& fichiers,
                           const std::vector<std::pair<QString, QString>>& aliasSupplementaires) {
    QString x = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    for (const QString& f : fichiers) {
        const QString alias = f == u"cantons.txt" ? QStringLiteral("textes/cantons.txt") : f;
        x += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(Xml(alias), Xml(f));
    }
    // These pairs hold the alias first and the file path second.
    for (const auto& [alias, f] : aliasSupplementaires)
        x += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(Xml(alias), Xml(f));
    x += QStringLiteral("</qresource>\n</RCC>\n");
    return x.toUtf8();
}

} // namespace Contenu
