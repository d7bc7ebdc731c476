#pragma once
// Shared by the game tests: a known game state, raw parameter-file bytes and
// a few readers.

#include "engine/Communs.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Fichiers.h"
#include "platform/Horloge.h"
#include "platform/Son.h"
#include "storage/Parametrage.h"
#include "tests/Outils.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QtTest/qtestspontaneevent.h>
#include <cstdint>
#include <gtest/gtest.h>

namespace TestPartie {

// The texts and canton table in French, an idle program, empty tables.
inline void EtatInitial() {
    Langue = 1;
    ChargementTextes();
    VersionProgramme = Textes[0];
    ChargementPays();
    RemiseAZeroJeu();
    EffacementMeilleursScores();
    Joueur.clear();
    SonActif = true;
    SonErreur = QStringLiteral("carte_er.wav");
    SonBonneReponse = QStringLiteral("carte_ok.wav");
    SonGagne = QStringLiteral("carte_ga.wav");
    SonPerdu = QStringLiteral("carte_pe.wav");
    SonFiche = QStringLiteral("carte_hl.wav");
    Plateforme::Son::Enregistrer(true);
    Plateforme::Son::OublierJoues();
    Plateforme::ScripterTirages({});
}

inline void Heure(int h, int m, int s) {
    Plateforme::FixerHorloge(QDateTime(QDate(2026, 3, 14), QTime(h, m, s)));
}

// Raw little-endian pieces of a record.
inline QByteArray Mot(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    QByteArray b;
    b.append(static_cast<char>(u & 0xFF));
    b.append(static_cast<char>(u >> 8));
    return b;
}
inline QByteArray Long(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    QByteArray b;
    for (int k = 0; k < 4; ++k) b.append(static_cast<char>((u >> (8 * k)) & 0xFF));
    return b;
}
inline QByteArray Texte(const QByteArray& ansi) {
    return Mot(static_cast<std::int16_t>(ansi.size())) + ansi;
}
inline QByteArray Enregistrement(QByteArray contenu) {
    contenu.resize(128, '\0');
    return contenu;
}

struct EntreeBrute {
    QByteArray nom;
    std::int32_t score;
    std::int32_t duree;
    std::int16_t niveau;
};

// A parameter file as the format describes it, record by record.
inline QByteArray FichierBrut(const QByteArray& version, std::int16_t etapes, std::int16_t cantons,
                              std::array<std::int16_t, 4> ordre, std::array<bool, 27> exclus,
                              const std::vector<EntreeBrute>& entrees) {
    QByteArray f = Enregistrement(Texte(version));
    f += Enregistrement(Mot(1));
    f += Enregistrement(Mot(etapes));
    f += Enregistrement(Mot(cantons));
    for (std::int16_t e : ordre) f += Enregistrement(Mot(e));
    for (int i = 1; i <= 26; ++i) f += Enregistrement(Mot(exclus[i] ? -1 : 0));
    for (const EntreeBrute& e : entrees)
        f += Enregistrement(Texte(e.nom) + Long(e.score) + Long(e.duree) + Mot(e.niveau));
    return f;
}

inline QByteArray FichierValide(const std::vector<EntreeBrute>& entrees = {}) {
    return FichierBrut("Version 6.07 du 30/07/2008", 4, 26, {1, 2, 3, 4}, {}, entrees);
}

inline void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

inline QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// A close request from the window system, as the title bar or Alt+F4 send
// it; true when the window accepted it.
inline bool FermetureSysteme(QWidget* w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    // notify() keeps the flag that sendEvent() would clear.
    QCoreApplication::instance()->notify(w, &e);
    return e.isAccepted();
}

} // namespace TestPartie
