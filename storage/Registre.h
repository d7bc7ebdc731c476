#pragma once
// The settings layer: a key is one path text ("HKEY_CURRENT_USER\Software\…");
// only text values are read and written. Also the path procedures shared by
// all file code and the write probe.

#include <QString>
#include <cstdint>

// Results of the value operations.
namespace ResultatRegistre {
inline constexpr std::int32_t Succes = 0;
inline constexpr std::int32_t CleFermee = -1;   // the key did not open (or was not created)
inline constexpr std::int32_t EchecValeur = -2; // the value operation failed (creation: not HKCU)
} // namespace ResultatRegistre

inline constexpr int LongueurTamponRegistre = 256;
inline constexpr int MaxPartiesCle = 32;

std::int32_t OuvertureCleRegistre(const QString& chemin);
std::int32_t FermetureCleRegistre(std::int32_t cle);
std::int32_t CreationCleRegistre(const QString& chemin);
std::int32_t LectureValeurRegistre(const QString& chemin, const QString& nom, QString& valeur);
std::int32_t EcritureValeurRegistre(const QString& chemin, const QString& nom,
                                    const QString& valeur);
// Removes a value the program keeps only for a while (0, -1 or -2).
std::int32_t SuppressionValeurRegistre(const QString& chemin, const QString& nom);

QString CheminComplet(const QString& dossier, const QString& nom);
QString RepertoireDuChemin(const QString& chemin);
// Gives the caller's folder text its final separator, whatever the outcome.
bool EcriturePossible(QString& dossier);
