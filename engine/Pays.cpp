#include "engine/Pays.h"

#include "engine/Communs.h"

FenetrePays::FenetrePays() {
    setObjectName(QStringLiteral("Pays"));
    Plateforme::EnregistrerFenetre(this);
    Pays[0] = new Plateforme::Image(this);
    static const char* const langues[] = {"fr", "de"};
    for (int l = 1; l <= 2; ++l)
        for (int i = 1; i <= NombreCantons; ++i) {
            auto* image = new Plateforme::Image(this);
            image->SetPicture(QPixmap(QStringLiteral(":/images/pays/%1/%2.png")
                                          .arg(QLatin1String(langues[l - 1]))
                                          .arg(i)));
            Pays[i + 150 * (l - 1)] = image;
        }
}

FenetrePays::~FenetrePays() {
    Plateforme::RetirerFenetre(this);
}
