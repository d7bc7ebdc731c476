#include "engine/EcranPrincipal.h"
#include "platform/Images.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace Plateforme;

namespace {

class ImagesPrevues : public ::testing::Test {
  protected:
    void TearDown() override { Images::Arreter(); }
};

bool MemesPixels(const QPixmap& prevue, const QString& chemin) {
    const QImage a = prevue.toImage();
    const QImage b = QPixmap(chemin).toImage();
    return !a.isNull() && a.format() == b.format() && a == b;
}

} // namespace

// Every picture of the first screen comes out of the decoding thread with
// the pixels, size and format a direct decoding gives; each is handed over
// once, then decoded again on demand.
TEST_F(ImagesPrevues, LesMemesPixelsQuUnDecodageDirect) {
    const QStringList chemins = ImagesPremierEcran();
    ASSERT_GE(chemins.size(), 10);
    Images::Prevoir(chemins);
    for (const QString& c : chemins) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_TRUE(Images::EnAttente(c));
        EXPECT_TRUE(MemesPixels(Images::Image(c), c));
        EXPECT_FALSE(Images::EnAttente(c));
        EXPECT_TRUE(MemesPixels(Images::Image(c), c));
    }
}

// A missing or broken resource is a null picture, as a direct decoding
// gives; asking twice for one path queues it once; stopping with pictures
// still queued drops them, and the thread starts again on demand.
TEST_F(ImagesPrevues, AbsentesEnDoubleEtArret) {
    const QString absente = QStringLiteral(":/images/absente.png");
    const QString carte = QStringLiteral(":/images/carte.png");
    Images::Prevoir({absente, carte, carte});
    EXPECT_TRUE(Images::Image(absente).isNull());
    EXPECT_FALSE(Images::Image(carte).isNull());
    EXPECT_FALSE(Images::EnAttente(carte));

    QStringList beaucoup;
    for (int i = 1; i <= 26; ++i) beaucoup << QStringLiteral(":/images/drapeau/%1.png").arg(i);
    Images::Prevoir(beaucoup);
    Images::Arreter();
    for (const QString& c : beaucoup) EXPECT_FALSE(Images::EnAttente(c));
    Images::Prevoir({carte});
    EXPECT_TRUE(MemesPixels(Images::Image(carte), carte));
}

// Not in the list: decoded on the spot.
TEST_F(ImagesPrevues, SansPrevisionDecodeeSurLeChamp) {
    const QString c = QStringLiteral(":/images/ampoule.png");
    EXPECT_FALSE(Images::EnAttente(c));
    EXPECT_TRUE(MemesPixels(Images::Image(c), c));
}
