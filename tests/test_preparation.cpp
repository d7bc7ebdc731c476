#include "platform/Fenetre.h"
#include "platform/Preparation.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace Preparation = Plateforme::Preparation;

// The font configuration and database prepared on threads of their own
// while the GUI thread measures and draws text: the same measures and pixels as without it, and
// waiting for it twice (or without a thread) is harmless.
TEST(Preparation, LesPolicesPrepareesAPartNeChangentRien) {
    auto dessin = [] {
        QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(Plateforme::Police(8));
        p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Vorlia : à découvrir"));
        return image;
    };
    const QImage avant = dessin();
    const int hauteur = QFontMetrics(Plateforme::Police(8)).height();
    Preparation::AvantApplication();
    Preparation::ApresApplication();
    Preparation::AvantApplication();
    Preparation::ApresApplication();
    EXPECT_EQ(dessin(), avant);
    Preparation::Fin();
    Preparation::Fin();
    EXPECT_EQ(QFontMetrics(Plateforme::Police(8)).height(), hauteur);
    EXPECT_EQ(dessin(), avant);
}
