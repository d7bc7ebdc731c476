/*
 * Fills one array of picture controls with two language blocks: canton 3 is at index 3 in language
 * 1 and at 153 in language 2.
 */
#include "engine/Pays.h"

#include "engine/Communs.h"
#include "platform/Images.h"

QString CheminImagePays(int langue, int i) {
    return QStringLiteral(":/images/pays/%1/%2.png")
        .arg(QLatin1String(langue == 2 ? "de" : "fr"))
        .arg(i);
}

FenetrePays::FenetrePays(std::int16_t langue) {
    setObjectName(QStringLiteral("Pays"));
    Plateforme::EnregistrerFenetre(this);
    Pays[0] = new Plateforme::Image(this);
    for (int l = 1; l <= 2; ++l)
        for (int i = 1; i <= NombreCantons; ++i) {
            auto* image = new Plateforme::Image(this);
            // The control exists even when its picture is skipped, so both blocks hold valid
            // pointers for cantons 1 to NombreCantons.
            if (langue == 0 || langue == l)
                image->SetPicture(Plateforme::Images::Image(CheminImagePays(l, i)));
            Pays[i + BlocLanguePays * (l - 1)] = image;
        }
}

FenetrePays::~FenetrePays() {
    Plateforme::RetirerFenetre(this);
}
