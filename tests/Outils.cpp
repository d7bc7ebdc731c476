#include "tests/Outils.h"

#include "engine/Communs.h"
#include "platform/Registre.h"
#include "storage/Registre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

Repondeur::Repondeur(int delaiMs) : delaiMs_(delaiMs) {
    minuterie_.setInterval(10);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { Sonder(); });
    minuterie_.start();
}

Repondeur::~Repondeur() {
    minuterie_.stop();
    if (!verifie_) Verifier();
}

void Repondeur::Verifier() {
    verifie_ = true;
    EXPECT_EQ(Restantes(), 0) << "modal windows expected but never shown: " << Restantes();
}

Repondeur& Repondeur::Etape(std::function<void(QWidget*)> action) {
    etapes_.push_back(std::move(action));
    return *this;
}

Repondeur& Repondeur::Boite(QMessageBox::StandardButton bouton) {
    return Etape([this, bouton](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(boite, nullptr) << "a message box was expected, got "
                                  << w->metaObject()->className();
        Textes << boite->text();
        Titres << boite->windowTitle();
        Icones.push_back(boite->icon());
        QAbstractButton* b = boite->button(bouton);
        if (!b) {
            ADD_FAILURE() << "no such button on the box: " << boite->text().toStdString();
            boite->done(0);
            return;
        }
        b->click();
    });
}

void Repondeur::Sonder() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
        attente_ = 0;
        return;
    }
    if (w == dernier_.data()) {
        // A window that a step did not close would hang the test.
        attente_ += minuterie_.interval();
        if (attente_ > delaiMs_) {
            ADD_FAILURE() << "a modal window stayed open: " << w->objectName().toStdString();
            attente_ = 0;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
        return;
    }
    attente_ = 0;
    if (suivante_ >= etapes_.size()) {
        QString texte;
        if (auto* b = qobject_cast<QMessageBox*>(w)) texte = b->text();
        ADD_FAILURE() << "unexpected modal window " << w->objectName().toStdString() << ": "
                      << texte.toStdString();
        dernier_ = w;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        return;
    }
    dernier_ = w;
    etapes_[suivante_++](w);
}

QString DossierTemporaire(const QString& nom) {
    const QString racine = qEnvironmentVariable("VORLIA_TEST_RACINE");
    const QString chemin =
        racine + u'/' + nom + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(chemin);
    return chemin;
}

void NouveauRegistre() {
    const QString dossier = DossierTemporaire(QStringLiteral("registre"));
    qputenv("VORLIA_REGISTRE", (dossier + QStringLiteral("/registre")).toLocal8Bit());
    Plateforme::Registre::Recharger();
}

void Attendre(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

bool AttendreQue(const std::function<bool()>& condition, int delaiMs) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() >= delaiMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QString ValeurRegistre(const QString& cle, const QString& nom) {
    QString v = QStringLiteral("<absente>");
    LectureValeurRegistre(cle, nom, v);
    return v;
}

void EcrireRegistre(const QString& cle, const QString& nom, const QString& valeur) {
    CreationCleRegistre(cle);
    EcritureValeurRegistre(cle, nom, valeur);
}

QString DossiersDeJeu(const QString& nom) {
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    const QString dossier = DossierTemporaire(nom);
    RepertoireSauvegarde = dossier;
    RepertoireInformation = dossier;
    FichierParametrage = CheminComplet(dossier, NomParametrageDefaut);
    FichiersInfoPresents(dossier);
    HauteurFenetre = 0;
    LargeurFenetre = 0;
    return dossier;
}

void FichiersInfoPresents(const QString& dossier) {
    for (const char* nom : {"VORLIA.INF", "VORLENZ.INF"}) {
        QFile f(dossier + u'/' + QLatin1String(nom));
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.close();
    }
}
