#pragma once
// The other titles of the series: the built-in list, the versions remembered
// in the settings store, the titles installed here, and the notice of the
// newer ones.

#include <QDate>
#include <QString>

void LectureListeIntegree();
void SynchronisationMisesAJour();
void RechercheJeuxInstalles();
void AffichageMisesAJour();
// The notice's text, as AffichageMisesAJour shows it.
QString TexteMisesAJour();

QString NumeroDeVersion(const QString& texte);
QDate DateDeVersion(const QString& texte);
