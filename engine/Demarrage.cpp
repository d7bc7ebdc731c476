#include "engine/Demarrage.h"

#include "engine/Communs.h"
#include "storage/Reglages.h"
#include "storage/SonsSysteme.h"

#include <QCoreApplication>
#include <QDir>

int Main() {
    HauteurFenetre = 0;
    LargeurFenetre = 0;
    FinDeLigne = QStringLiteral("\r\n");
    CheminApplication = QCoreApplication::applicationDirPath();
    if (CheminApplication.endsWith(u'/')) CheminApplication.chop(1);
    LectureReglages();
    SonActif = true;
    RestaurationSonsSysteme();
    return 0;
}
