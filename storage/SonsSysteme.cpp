#include "storage/SonsSysteme.h"

#include "engine/Communs.h"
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

// The value as found is also kept in the program's own key while it is
// blanked, so that a run killed before its end is mended at the next start.
QString NomCopie(const SonSauve& s) {
    return NomValeur::CopieSon + QLatin1String(s.evenement);
}

// What a run that never reached its end left blanked is written back; false
// when a copy is still there because it could not be.
bool ReprisePrecedente(const SonSauve& s) {
    QString copie;
    if (LectureValeurRegistre(CleProduit, NomCopie(s), copie) != ResultatRegistre::Succes)
        return true;
    if (EcritureValeurRegistre(CleSon(s), QString(), copie) != ResultatRegistre::Succes)
        return false;
    return SuppressionValeurRegistre(CleProduit, NomCopie(s)) == ResultatRegistre::Succes;
}

} // namespace

void SilenceSonsSysteme() {
    for (SonSauve& s : SonsSauves) {
        s.blanchi = false;
        if (!ReprisePrecedente(s)) continue;
        if (LectureValeurRegistre(CleSon(s), QString(), *s.valeur) != ResultatRegistre::Succes)
            continue;
        // Nothing is blanked that could not be kept first.
        if (EcritureValeurRegistre(CleProduit, NomCopie(s), *s.valeur) != ResultatRegistre::Succes)
            continue;
        s.blanchi =
            EcritureValeurRegistre(CleSon(s), QString(), QString()) == ResultatRegistre::Succes;
        if (!s.blanchi) SuppressionValeurRegistre(CleProduit, NomCopie(s));
    }
}

void RestaurationSonsSysteme() {
    for (SonSauve& s : SonsSauves) {
        if (!s.blanchi) continue;
        if (EcritureValeurRegistre(CleSon(s), QString(), *s.valeur) == ResultatRegistre::Succes)
            SuppressionValeurRegistre(CleProduit, NomCopie(s));
        s.blanchi = false;
    }
}
