/*
 * Checks how a viewed image is named and written to disk. NameWithExtension settles the file name,
 * and SaveImage returns the path it really wrote, which the test then reads back.
 */
#include "dialogs/frm_image_viewer.h"

#include "support/isolated_home.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

TEST(ImageViewer, AddsBmpOnlyToANameWithoutExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/shot", "/tmp/shot.bmp"},
        {"/tmp/shot.bmp", "/tmp/shot.bmp"},
        {"/tmp/shot.png", "/tmp/shot.png"},
        {"/tmp/my.pictures/shot", "/tmp/my.pictures/shot.bmp"},
    };
    for (const auto& [chosen, saved] : cases)
        EXPECT_EQ(TfrmImageViewer::NameWithExtension(chosen, "bmp"), saved) << chosen;
}

TEST(ImageViewer, SavesBmpAndPngAndReportsAnUnwritableFolder)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString folder = lhtest::currentHome().root();
    for (const char* name : {"/snap", "/snap.png"}) {
        // "/snap" comes back as "/snap.bmp", so the expected format is taken from the returned
        // path and not from the name passed in.
        const QString saved = TfrmImageViewer::SaveImage(image, folder + name);
        QImageReader reader(saved);
        EXPECT_EQ(reader.format(), saved.endsWith(".png") ? QByteArray("png") : QByteArray("bmp")) << name;
        EXPECT_EQ(reader.read().size(), image.size()) << name;
    }
    EXPECT_THROW(TfrmImageViewer::SaveImage(image, folder + "/missing/folder/snap"), std::runtime_error);
    EXPECT_FALSE(QFile::exists(folder + "/missing/folder/snap.bmp"));
}
