#pragma once
// A per-user store of keys and text values: keys named by parts from a
// predefined root, each holding named values. One file per user, rewritten
// atomically on every change.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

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

// The store's file is read through the bounded reader and is at most this
// large; a larger store is not written.
inline constexpr qint64 TailleMaximaleMagasin = 8 * 1024 * 1024;

// One store file. Reads use the copy in memory; every change re-reads the
// file under an advisory lock on its folder and rewrites it with only that
// change applied, so two running copies of the game keep each other's
// values. The game uses MagasinCourant(); a second object on the same file
// stands for a second running copy.
class Magasin {
  public:
    // An empty path: FichierMagasin(), looked up at each load.
    explicit Magasin(QString fichier = QString());
    ~Magasin();
    Magasin(const Magasin&) = delete;
    Magasin& operator=(const Magasin&) = delete;

    int OuvrirSousCle(Cle parent, const QString& nom, Cle* resultat);
    int CreerSousCle(Cle parent, const QString& chemin, Cle* resultat);
    int LireValeur(Cle cle, const QString& nom, QString* texte, std::uint32_t* taille);
    int EcrireValeur(Cle cle, const QString& nom, const QString& texte);
    int SupprimerValeur(Cle cle, const QString& nom);
    int EnumererSousCle(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom);
    int EnumererValeur(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom);
    int FermerCle(Cle cle);
    int NombreClesOuvertes() const;
    QString Fichier() const;
    void Recharger();
    void SimulerPanneEcriture(qint64 octets);

  private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

Magasin& MagasinCourant();

// The operations below act on MagasinCourant().

// Opens the single sub-key `nom` of an open key.
int OuvrirSousCle(Cle parent, const QString& nom, Cle* resultat);
// Creates (or opens) the sub-key path `chemin` (parts separated by '\')
// under an open key, intermediate keys included; an empty path opens the
// key itself. Only the current user's root can hold keys of the game.
int CreerSousCle(Cle parent, const QString& chemin, Cle* resultat);
// Reads a value into a buffer of `*taille` characters; on success `*taille`
// is the character count including the terminating NUL. A value that needs
// more room fails with DonneesTropLongues. The name "" is the key's default
// value. Texts are kept exactly, whatever their letters (UTF-8 in the file).
int LireValeur(Cle cle, const QString& nom, QString* texte, std::uint32_t* taille);
// Writes a text value; the current user's root itself can hold values.
int EcrireValeur(Cle cle, const QString& nom, const QString& texte);
// Removes a value; Introuvable when there is none.
int SupprimerValeur(Cle cle, const QString& nom);
// The name of the index-th sub-key, when it fits `tailleNom` characters.
int EnumererSousCle(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom);
// The name of the index-th value, as it was written, when it fits
// `tailleNom` characters.
int EnumererValeur(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom);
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
