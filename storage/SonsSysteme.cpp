#include "storage/SonsSysteme.h"

#include "storage/Registre.h"

#include <QString>
#include <array>

namespace {

QString SonSauveExclamation;
QString SonSauveAsterisk;
QString SonSauveHand;
QString SonSauveQuestion;

struct SonSauve {
    const char* evenement;
    QString* valeur;
    bool blanchi = false;
};

// In this order: Exclamation, Asterisk, Hand, Question.
std::array<SonSauve, 4> SonsSauves = {{
    {"SystemExclamation", &SonSauveExclamation},
    {"SystemAsterisk", &SonSauveAsterisk},
    {"SystemHand", &SonSauveHand},
    {"SystemQuestion", &SonSauveQuestion},
}};

QString CleSon(const SonSauve& s) {
    return QStringLiteral("HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\") +
           QLatin1String(s.evenement) + QStringLiteral("\\.current");
}

} // namespace

void SilenceSonsSysteme() {
    for (SonSauve& s : SonsSauves) {
        s.blanchi = false;
        if (LectureValeurRegistre(CleSon(s), QString(), *s.valeur) == ResultatRegistre::Succes)
            s.blanchi =
                EcritureValeurRegistre(CleSon(s), QString(), QString()) == ResultatRegistre::Succes;
    }
}

void RestaurationSonsSysteme() {
    for (SonSauve& s : SonsSauves) {
        if (!s.blanchi) continue;
        EcritureValeurRegistre(CleSon(s), QString(), *s.valeur);
        s.blanchi = false;
    }
}
