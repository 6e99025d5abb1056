/*
 * Checks that the embedded Qt resources are there on load, can be registered again after removal,
 * and are stored uncompressed.
 */
#include "shaders/ResourceRegistration.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <gtest/gtest.h>

// Outside any namespace: Q_CLEANUP_RESOURCE declares the collection's cleanup
// function where it is used.

TEST(ResourceRegistration, CollectionIsRegisteredOnceTheLibraryIsLoaded) {
    EXPECT_TRUE(QFile::exists(":/fonts/charts/fonts/arial.ttf"));
    EXPECT_TRUE(QFile::exists(":/fonts/charts/fonts/consola.ttf"));
}

TEST(ResourceRegistration, RegistersTheCollectionAgainAfterItWasUnregistered) {
    // Removes the collection for the whole process, so the registration below also restores it for
    // tests that run later.
    Q_CLEANUP_RESOURCE(resources);
    ASSERT_FALSE(QFile::exists(":/fonts/charts/fonts/arial.ttf"));

    utils_registerResources();
    // The repeated call checks that registering twice does no harm.
    utils_registerResources();

    EXPECT_TRUE(QFile::exists(":/fonts/charts/fonts/arial.ttf"));
}

TEST(ResourceRegistration, StoresEveryFileUncompressed) {
    int files = 0;
    for (const char* prefix : {":/shaders", ":/scatterTexture", ":/fonts"}) {
        QDirIterator it(prefix, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            EXPECT_EQ(QResource(path).compressionAlgorithm(), QResource::NoCompression) << path.toStdString();
        }
    }
    // Without this, prefixes that match nothing would let the test pass.
    EXPECT_GT(files, 0);
}
