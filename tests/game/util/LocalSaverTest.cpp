/*
 * Checks the saver that keeps small values under fixed keys in the "LocalSave" store. Values go in
 * through the saver and are read back through it or straight from the fake store, which shows both
 * the stored form and the type rules. One test swaps in SQLite storage on a temporary folder to
 * show that values survive a new provider. The saver is a singleton, so it has to follow the
 * platform's current storage from test to test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Enum/EnumLocalSave.h"
#include "game/util/FoundationPlatform.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "util/LocalSaver.h"

namespace {

using foundation_test::FoundationPlatform;
using plat::StoreValue;

class LocalSaverTest : public FoundationPlatform {};

TEST_F(LocalSaverTest, FreshInstallHasNoKey) {
    for (const char* key :
         {EnumLocalSave::UUID, EnumLocalSave::FIRST_SIGN_IN, EnumLocalSave::MUSIC_MUTE,
          EnumLocalSave::SOUND_MUTE, EnumLocalSave::APP_RATE, EnumLocalSave::DOUBLE_RECORD,
          EnumLocalSave::NICKNAME, EnumLocalSave::NO_AD, EnumLocalSave::REFILL_PAUSE_TIME,
          EnumLocalSave::MUSIC_VOLUME}) {
        // A key never saved gives an empty optional, which callers can tell apart from a stored
        // false or 0.
        EXPECT_FALSE(LocalSaver::instance().getValue(key).has_value()) << key;
    }
}

TEST_F(LocalSaverTest, EachKeyKeepsItsTypeInTheStoreLocalSave) {
    auto& saver = LocalSaver::instance();
    saver.save(EnumLocalSave::UUID, "0123456789ABCDEF");
    saver.save(EnumLocalSave::MUSIC_MUTE, true);
    saver.save(EnumLocalSave::REFILL_PAUSE_TIME, 123456);
    saver.save(EnumLocalSave::DOUBLE_RECORD, "3:17:40");
    // Reading the store directly pins the key names on disk. They don't all follow the constant's
    // spelling: REFILL_PAUSE_TIME is stored as "refill_pause_time".
    auto store = storage->store("LocalSave");
    EXPECT_EQ(store->get("UUID"), StoreValue("0123456789ABCDEF"));
    EXPECT_EQ(store->get("MUSIC_MUTE"), StoreValue(true));
    EXPECT_EQ(store->get("refill_pause_time"), StoreValue(123456));
    EXPECT_EQ(saver.getFlag(EnumLocalSave::MUSIC_MUTE), true);
    EXPECT_EQ(saver.getInteger(EnumLocalSave::REFILL_PAUSE_TIME), 123456);
    EXPECT_EQ(saver.getText(EnumLocalSave::DOUBLE_RECORD), "3:17:40");
    // A typed getter doesn't convert: asking for text under a key that holds a flag gives no
    // value.
    EXPECT_FALSE(saver.getText(EnumLocalSave::MUSIC_MUTE).has_value());
}

TEST_F(LocalSaverTest, ValueOfTheWrongTypeIsRefusedWithATrace) {
    auto& saver = LocalSaver::instance();
    saver.save(EnumLocalSave::SOUND_MUTE, false);
    // The integer 1 is not taken as true. The save is dropped and the earlier false stays, as the
    // check below shows.
    saver.save(EnumLocalSave::SOUND_MUTE, 1);
    // A refused first save leaves the key absent; the text "true" does not become a flag.
    saver.save(EnumLocalSave::APP_RATE, "true");
    saver.save(EnumLocalSave::UUID, true);
    EXPECT_EQ(saver.getValue(EnumLocalSave::SOUND_MUTE), StoreValue(false));
    EXPECT_FALSE(saver.getValue(EnumLocalSave::APP_RATE).has_value());
    EXPECT_FALSE(saver.getValue(EnumLocalSave::UUID).has_value());
    EXPECT_TRUE(traced("\"SOUND_MUTE\" holds a flag, not a integer"));
    // Keys of no fixed type take any type.
    saver.save(EnumLocalSave::MUSIC_VOLUME, 5);
    EXPECT_EQ(saver.getValue(EnumLocalSave::MUSIC_VOLUME), StoreValue(5));
}

TEST_F(LocalSaverTest, SavingTheSameValueWritesAgain) {
    auto& saver = LocalSaver::instance();
    saver.save(EnumLocalSave::UUID, "AAAAAAAAAAAAAAAA");
    // The count is taken after the first save, so the check depends on the second save alone.
    int before = storage->store("LocalSave")->writes();
    saver.save(EnumLocalSave::UUID, "AAAAAAAAAAAAAAAA");
    EXPECT_EQ(storage->store("LocalSave")->writes(), before + 1);
}

TEST_F(LocalSaverTest, ClearEmptiesTheStore) {
    auto& saver = LocalSaver::instance();
    saver.save(EnumLocalSave::FIRST_SIGN_IN, "FIRST_SIGN_IN");
    saver.clear();
    EXPECT_FALSE(saver.getValue(EnumLocalSave::FIRST_SIGN_IN).has_value());
}

TEST_F(LocalSaverTest, SavedValuesAreThereInTheNextRun) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "localsaver-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer of the string, and from
    // here on tmpl holds the folder's real path.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    platform_->storage = std::make_shared<plat::SqliteKeyValueStoreProvider>(tmpl);
    LocalSaver::instance().save(EnumLocalSave::APP_RATE, true);
    LocalSaver::instance().save(EnumLocalSave::UUID, "00FF00FF00FF00FF");
    // The next run: a new provider on the same folder.
    platform_->storage = std::make_shared<plat::SqliteKeyValueStoreProvider>(tmpl);
    // Only the files in the folder link the two providers, so finding the values here shows that
    // they were written to disk with their types.
    EXPECT_EQ(LocalSaver::instance().getValue(EnumLocalSave::APP_RATE), StoreValue(true));
    EXPECT_EQ(LocalSaver::instance().getText(EnumLocalSave::UUID), "00FF00FF00FF00FF");
    // The order matters: put the fake storage back, let a read move the saver over to it, and only
    // then delete the folder.
    platform_->storage = storage;
    LocalSaver::instance().getValue("x");  // lets go of the file
    std::filesystem::remove_all(tmpl);
}

}  // namespace
