#pragma once
// A per-user store of keys and text values in the manner of the system
// registry of the game's original desktop: keys named by parts, each holding
// named values. One file per user, rewritten atomically on every change.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace Plateforme::Registre {

using Cle = std::int32_t;

// Predefined roots.
inline constexpr Cle ClassesRoot = 0x40000001;
inline constexpr Cle CurrentUser = 0x40000002;
inline constexpr Cle LocalMachine = 0x40000003;
inline constexpr Cle Users = 0x40000004;
inline constexpr Cle PerformanceData = 0x40000005;
inline constexpr Cle CurrentConfig = 0x40000006;

// Result codes.
inline constexpr int Succes = 0;
inline constexpr int Introuvable = 2;
inline constexpr int AccesRefuse = 5;
inline constexpr int CleInvalide = 6;
inline constexpr int DonneesTropLongues = 234;
inline constexpr int PlusDElements = 259;

// Opens the single sub-key `nom` of an open key.
int OuvrirSousCle(Cle parent, const QString& nom, Cle* resultat);
// Creates (or opens) the sub-key path `chemin` (parts separated by '\')
// under an open key, intermediate keys included. Only the current user's
// root can hold keys of the game.
int CreerSousCle(Cle parent, const QString& chemin, Cle* resultat);
// Reads a value into a buffer of `*taille` bytes; on success `*taille` is the
// byte count including the terminating NUL. A value that needs more room
// fails with DonneesTropLongues. The name "" is the key's default value.
int LireValeur(Cle cle, const QString& nom, QByteArray* octets, std::uint32_t* taille);
// Writes a text value given as its bytes (no terminating NUL).
int EcrireValeur(Cle cle, const QString& nom, const QByteArray& octets);
// The name of the index-th sub-key, when it fits `tailleNom` characters.
int EnumererSousCle(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom);
int FermerCle(Cle cle);

// Keys opened or created and not yet closed (roots not counted).
int NombreClesOuvertes();

// Where the store lives: $VORLIA_REGISTRE when set, otherwise
// $XDG_CONFIG_HOME/Orbelune/registre (default ~/.config).
QString FichierMagasin();
// Forgets the store in memory; the next access reads the file again.
void Recharger();
// Makes the next write of the file stop after `octets` bytes as a crash
// would (negative: no failure).
void SimulerPanneEcriture(qint64 octets);

} // namespace Plateforme::Registre
