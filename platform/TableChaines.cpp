/*
 * Keeps numbered texts in one map that is filled on the first lookup. Chaine and ChaineExiste both
 * call ChargerCompilees first, which feeds the two embedded sources to ChargerTableChaines, and
 * that parser can also be called directly to add further entries. LireTexte does the unquoting for
 * each line.
 */
#include "platform/TableChaines.h"

#include <QFile>
#include <QStringList>
#include <unordered_map>

namespace Plateforme {

namespace {
std::unordered_map<int, QString>& Table() {
    static std::unordered_map<int, QString> t;
    return t;
}

void ChargerCompilees() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    for (const char* source : {":/textes/textes.txt", ":/textes/cantons.txt"}) {
        QFile f(QString::fromLatin1(source));
        if (f.open(QIODevice::ReadOnly)) ChargerTableChaines(QString::fromUtf8(f.readAll()));
    }
}

// The text between the quotes of one line; false when malformed.
bool LireTexte(const QString& ligne, int debut, QString* texte) {
    if (debut >= ligne.size() || ligne[debut] != u'"') return false;
    QString t;
    int k = debut + 1;
    for (; k < ligne.size(); ++k) {
        const QChar c = ligne[k];
        if (c == u'"') break;
        if (c == u'\\') {
            if (++k >= ligne.size()) return false;
            const QChar e = ligne[k];
            if (e == u'n')
                t += QChar(10);
            else if (e == u'"' || e == u'\\')
                t += e;
            else
                return false;
        } else {
            t += c;
        }
    }
    // Reaching the end of the line means the closing quote was missing; after the quote only
    // blanks may follow. The output text is set only once the whole line is accepted.
    if (k >= ligne.size() || ligne.mid(k + 1).trimmed().size() != 0) return false;
    *texte = t;
    return true;
}
} // namespace

int ChargerTableChaines(const QString& source) {
    int mauvaises = 0;
    for (QString ligne : source.split(u'\n')) {
        if (ligne.endsWith(u'\r')) ligne.chop(1);
        if (ligne.trimmed().isEmpty() || ligne.startsWith(u'#')) continue;
        const int blanc = ligne.indexOf(u' ');
        bool ok = blanc > 0;
        const int numero = ok ? ligne.left(blanc).toInt(&ok) : 0;
        QString texte;
        if (!ok || !LireTexte(ligne, blanc + 1, &texte)) {
            ++mauvaises;
            continue;
        }
        // A number met again replaces its earlier text, so the source loaded last wins.
        Table()[numero] = texte;
    }
    return mauvaises;
}

QString Chaine(int numero) {
    ChargerCompilees();
    auto it = Table().find(numero);
    return it == Table().end() ? QString() : it->second;
}

bool ChaineExiste(int numero) {
    ChargerCompilees();
    return Table().count(numero) != 0;
}

} // namespace Plateforme
