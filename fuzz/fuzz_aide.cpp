// Help files: "@sujet N Title" lines start topics, the lines after them are
// the topic's text. Reading never changes the file; the topics read, written
// out again, read back the same; the help window shows any of them.

#include "engine/Communs.h"
#include "fuzz/Banc.h"
#include "platform/Aide.h"

#include <QApplication>
#include <QWidget>

namespace A = Plateforme::Aide;

namespace {

// Lines end with CR LF; the last one has no end, since a line feed at the
// very end starts one more (empty) line of the last topic.
QByteArray Ecrire(const std::map<int, A::Sujet>& sujets) {
    QStringList lignes;
    for (const auto& [id, s] : sujets) {
        lignes << QStringLiteral("@sujet %1 %2").arg(id).arg(s.Titre);
        QStringList corps = s.Corps.split(u'\n');
        corps.removeLast(); // each line of the text ends with a line feed
        lignes << corps;
    }
    return lignes.join(QStringLiteral("\r\n")).toUtf8();
}

bool Memes(const std::map<int, A::Sujet>& a, const std::map<int, A::Sujet>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || i->second.Titre != j->second.Titre ||
            i->second.Corps != j->second.Corps)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray octets = Banc::Octets(data, size);
    const QString chemin = CheminApplication + QStringLiteral("/VORLIA.HLP");
    Banc::EcrireFichier(chemin, octets);
    const std::map<int, A::Sujet> sujets = A::LireFichierAide(chemin);
    VERIFIER(Banc::LireFichier(chemin) == octets, QStringLiteral("reading changed the file"));
    for (const auto& [id, s] : sujets)
        VERIFIER(s.Corps.isEmpty() || s.Corps.endsWith(u'\n'), QStringLiteral("topic %1").arg(id));

    const QString copie = CheminApplication + QStringLiteral("/copie.HLP");
    Banc::EcrireFichier(copie, Ecrire(sujets));
    VERIFIER(Memes(A::LireFichierAide(copie), sujets),
             QStringLiteral("written again, the topics differ"));

    // The window, at the first topic and at one the file lacks.
    A::FixerFichier(chemin);
    A::Afficher(sujets.empty() ? 1 : sujets.begin()->first);
    if (!sujets.empty())
        VERIFIER(A::SujetAffiche() == sujets.begin()->first, QString::number(A::SujetAffiche()));
    A::Afficher(sujets.empty() ? 2
                               : sujets.rbegin()->first + 1 - (sujets.rbegin()->first == INT_MAX));
    QApplication::processEvents();
    return 0;
}
