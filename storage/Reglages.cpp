#include "storage/Reglages.h"

#include "engine/Communs.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Boites.h"
#include "platform/Fichiers.h"
#include "platform/Horloge.h"
#include "platform/Registre.h"
#include "platform/TableChaines.h"
#include "storage/MisesAJour.h"
#include "storage/Registre.h"
#include "storage/SonsSysteme.h"
#include "windows/ParametrageRepertoires.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool Enregistrables = true;

QString DateDuJour() {
    return Plateforme::TexteDate(Plateforme::Aujourdhui());
}

// The save folder could not be written to: the player chooses another one.
void DemandeDossierSauvegarde() {
    // "Sélectionnez le répertoire que le programme..."
    Plateforme::MsgBox(Textes[122], Plateforme::Icone::Information, Textes[118]);
    ContexteDialogue = Contexte::DossierSauvegarde;
    AffichageParametrageRepertoires();
}

// Folders and launch file back to the application folder.
void DossiersParDefaut() {
    // The test also gives CheminApplication its final separator, so the value stored and copied
    // below already carries it.
    if (EcriturePossible(CheminApplication)) {
        EcritureValeurRegistre(CleProduit, NomValeur::Repertoire, CheminApplication);
        RepertoireSauvegarde = CheminApplication;
        EcritureValeurRegistre(CleProduit, NomValeur::FichierLancement,
                               CheminComplet(RepertoireSauvegarde, NomParametrageDefaut));
        // The store receives the full path, the global only the bare file name.
        FichierParametrage = NomParametrageDefaut;
    } else {
        DemandeDossierSauvegarde();
    }
    RepertoireInformation = CheminApplication;
    EcritureValeurRegistre(CleProduit, NomValeur::RepertoireInformation, RepertoireInformation);
}

// Neither readable nor creatable: French, defaults in memory, and the player
// learns once that nothing will be kept.
void ReglagesEnMemoire() {
    Enregistrables = false;
    Langue = 1;
    // Loaded before the box below, which needs the texts in the language just set.
    ChargementTextes();
    RepertoireSauvegarde = CheminApplication;
    RepertoireInformation = CheminApplication;
    FichierParametrage = NomParametrageDefaut;
    // "Impossible d'écrire le fichier"
    Plateforme::MsgBox(Textes[134] + u' ' + Plateforme::Registre::FichierMagasin(),
                       Plateforme::Icone::Exclamation, Textes[46]);
}

void Lire(const QString& nom, QString& variable) {
    LectureValeurRegistre(CleProduit, nom, variable);
}

} // namespace

bool ReglagesEnregistrables() {
    return Enregistrables;
}

// The language is set and its texts are loaded before DossiersParDefaut, which may have to ask for
// another folder in a message box.
void ReglagesInitiaux() {
    EcritureValeurRegistre(CleFamille, NomValeur::Date, DateDuJour());
    EcritureValeurRegistre(CleProduit, NomValeur::Version, VersionProgramme);
    EcritureValeurRegistre(CleProduit, NomValeur::Joueur, QString());
    EcritureValeurRegistre(CleProduit, NomValeur::Langue, QStringLiteral("1"));
    Langue = 1;
    ChargementTextes();
    DossiersParDefaut();
    RechercheJeuxInstalles();
    AffichageMisesAJour();
}

// Player and language stay as stored; only date, version, folders and launch file are replaced.
// The texts must already be loaded, as for a first run.
void MiseAJourReglages() {
    EcritureValeurRegistre(CleFamille, NomValeur::Date, DateDuJour());
    EcritureValeurRegistre(CleProduit, NomValeur::Version, VersionProgramme);
    DossiersParDefaut();
}

namespace {

void LectureValeursStockees() {
    Enregistrables = true;
    // Text 0 of the French block.
    VersionProgramme = Plateforme::Chaine(EntreeChaine::Textes);
    LectureListeIntegree();
    ActionSpecifique(QString());

    QString version;
    const std::int32_t lu = LectureValeurRegistre(CleProduit, NomValeur::Version, version);
    bool premierLancement = lu == ResultatRegistre::EchecValeur ||
                            (lu == ResultatRegistre::Succes && version.isEmpty());
    if (lu == ResultatRegistre::CleFermee) {
        if (CreationCleRegistre(CleProduit) == ResultatRegistre::Succes)
            premierLancement = true;
        else {
            ReglagesEnMemoire();
            return;
        }
    }
    if (premierLancement) {
        ReglagesInitiaux();
        return;
    }

    QString langue;
    Lire(NomValeur::Langue, langue);
    Langue = EntierTexte(langue);
    if (Langue == 0) Langue = 1;
    ChargementTextes();

    Lire(NomValeur::Version, version);
    if (version != VersionProgramme) {
        MiseAJourReglages();
    } else {
        QString date;
        LectureValeurRegistre(CleFamille, NomValeur::Date, date);
        bool reecrire = true;
        RechercheJeuxInstalles();
        const std::optional<QDate> stockee = Plateforme::LireDate(date);
        if (stockee) {
            if (stockee->daysTo(Plateforme::Aujourdhui()) >= 60)
                AffichageMisesAJour();
            else
                reecrire = false;
        }
        if (reecrire) EcritureValeurRegistre(CleFamille, NomValeur::Date, DateDuJour());
    }

    Lire(NomValeur::Joueur, Joueur);
    Lire(NomValeur::Repertoire, RepertoireSauvegarde);
    if (!EcriturePossible(RepertoireSauvegarde)) DemandeDossierSauvegarde();
    // A folder that cannot be made current leaves the start-up folder current.
    Plateforme::ChangerDossierCourant(RepertoireSauvegarde);
    Lire(NomValeur::FichierLancement, FichierParametrage);
    Lire(NomValeur::RepertoireInformation, RepertoireInformation);
}

} // namespace

void LectureReglages() {
    // What interrupted replacing writes left behind, in every folder the game
    // writes its own files to: the store's first, before it is read. At a
    // first run the other three are one folder, listed once.
    const QString dossierMagasin = QFileInfo(Plateforme::Registre::FichierMagasin()).absolutePath();
    Plateforme::SupprimerTemporairesRestants(dossierMagasin);
    LectureValeursStockees();
    QStringList dossiers{dossierMagasin};
    for (const QString& d : {RepertoireSauvegarde, RepertoireInformation, CheminApplication}) {
        const QString propre = QDir::cleanPath(QFileInfo(d).absoluteFilePath());
        if (dossiers.contains(propre)) continue;
        dossiers << propre;
        Plateforme::SupprimerTemporairesRestants(d);
    }
    SilenceSonsSysteme();
}
