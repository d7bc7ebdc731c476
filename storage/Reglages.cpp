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

#include <QFileInfo>

namespace {

bool Enregistrables = true;

QString DateDuJour() {
    return Plateforme::TexteDate(Plateforme::Aujourdhui());
}

// The save folder could not be written to: the player chooses another one.
void DemandeDossierSauvegarde() {
    Plateforme::MsgBox(Textes[122], Plateforme::Icone::Information, Textes[118]);
    ContexteDialogue = Contexte::DossierSauvegarde;
    AffichageParametrageRepertoires();
}

// Folders and launch file back to the application folder.
void DossiersParDefaut() {
    if (EcriturePossible(CheminApplication)) {
        EcritureValeurRegistre(CleProduit, QStringLiteral("répertoire"), CheminApplication);
        RepertoireSauvegarde = CheminApplication;
        EcritureValeurRegistre(CleProduit, QStringLiteral("fichier de lancement"),
                               CheminComplet(RepertoireSauvegarde, NomParametrageDefaut));
        FichierParametrage = NomParametrageDefaut;
    } else {
        DemandeDossierSauvegarde();
    }
    RepertoireInformation = CheminApplication;
    EcritureValeurRegistre(CleProduit, QStringLiteral("répertoire information"),
                           RepertoireInformation);
}

// Neither readable nor creatable: French, defaults in memory, and the player
// learns once that nothing will be kept.
void ReglagesEnMemoire() {
    Enregistrables = false;
    Langue = 1;
    ChargementTextes();
    RepertoireSauvegarde = CheminApplication;
    RepertoireInformation = CheminApplication;
    FichierParametrage = NomParametrageDefaut;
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

void ReglagesInitiaux() {
    EcritureValeurRegistre(CleFamille, QStringLiteral("date"), DateDuJour());
    EcritureValeurRegistre(CleProduit, QStringLiteral("version"), VersionProgramme);
    EcritureValeurRegistre(CleProduit, QStringLiteral("joueur"), QString());
    EcritureValeurRegistre(CleProduit, QStringLiteral("langue"), QStringLiteral("1"));
    Langue = 1;
    ChargementTextes();
    DossiersParDefaut();
    RechercheJeuxInstalles();
    AffichageMisesAJour();
}

void MiseAJourReglages() {
    EcritureValeurRegistre(CleFamille, QStringLiteral("date"), DateDuJour());
    EcritureValeurRegistre(CleProduit, QStringLiteral("version"), VersionProgramme);
    DossiersParDefaut();
}

namespace {

void LectureValeursStockees() {
    Enregistrables = true;
    VersionProgramme = Plateforme::Chaine(1000);
    LectureListeIntegree();
    ActionSpecifique(QString());

    QString version;
    const std::int32_t lu = LectureValeurRegistre(CleProduit, QStringLiteral("version"), version);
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
    Lire(QStringLiteral("langue"), langue);
    Langue = EntierTexte(langue);
    if (Langue == 0) Langue = 1;
    ChargementTextes();

    Lire(QStringLiteral("version"), version);
    if (version != VersionProgramme) {
        MiseAJourReglages();
    } else {
        QString date;
        LectureValeurRegistre(CleFamille, QStringLiteral("date"), date);
        bool reecrire = true;
        RechercheJeuxInstalles();
        const std::optional<QDate> stockee = Plateforme::LireDate(date);
        if (stockee) {
            if (stockee->daysTo(Plateforme::Aujourdhui()) >= 60)
                AffichageMisesAJour();
            else
                reecrire = false;
        }
        if (reecrire) EcritureValeurRegistre(CleFamille, QStringLiteral("date"), DateDuJour());
    }

    Lire(QStringLiteral("joueur"), Joueur);
    Lire(QStringLiteral("répertoire"), RepertoireSauvegarde);
    if (!EcriturePossible(RepertoireSauvegarde)) DemandeDossierSauvegarde();
    // A folder that cannot be made current leaves the start-up folder current.
    Plateforme::ChangerDossierCourant(RepertoireSauvegarde);
    Lire(QStringLiteral("fichier de lancement"), FichierParametrage);
    Lire(QStringLiteral("répertoire information"), RepertoireInformation);
}

} // namespace

void LectureReglages() {
    // What interrupted replacing writes left behind, in the two folders the
    // game writes its own files to.
    Plateforme::SupprimerTemporairesRestants(
        QFileInfo(Plateforme::Registre::FichierMagasin()).absolutePath());
    LectureValeursStockees();
    Plateforme::SupprimerTemporairesRestants(RepertoireSauvegarde);
    SilenceSonsSysteme();
}
