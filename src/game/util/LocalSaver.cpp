/*
 * Reads and writes the app's store, with store() looking up the platform's storage provider on
 * each call. A save checks the key's fixed type before it touches the storage, and the typed reads
 * test the stored kind after getValue(). Without storage a save leaves a trace line, reads are
 * absent and clear() does nothing.
 */
#include "util/LocalSaver.h"

#include "Enum/EnumLocalSave.h"
#include "platform/core/Platform.h"
#include "platform/core/Trace.h"

LocalSaver& LocalSaver::instance() {
    static LocalSaver saver{Token{}};
    return saver;
}

plat::KeyValueStore* LocalSaver::store() {
    auto provider = plat::hasPlatform() ? plat::platform().storage : nullptr;
    if (!provider) {
        store_.reset();
        provider_.reset();
        return nullptr;
    }
    // provider_ is weak and doesn't keep the provider alive. Once expired it locks to null, which
    // can't equal the live provider, so the store is opened again.
    if (!store_ || provider_.lock() != provider) {
        store_ = provider->open(STORE_NAME);
        provider_ = provider;
    }
    // store_ keeps the ownership; the pointer is for use at once, since a later call may replace
    // the store.
    return store_.get();
}

void LocalSaver::save(const std::string& key, const plat::StoreValue& value) {
    auto type = EnumLocalSave::typeOf(key);
    // A key without a fixed type takes a value of any kind.
    if (type && *type != value.kind()) {
        plat::trace("LocalSaver: \"" + key + "\" holds a " + plat::StoreValue::kindName(*type) +
                    ", not a " + plat::StoreValue::kindName(value.kind()) + "; not saved");
        return;
    }
    if (auto* s = store()) {
        s->set(key, value);
    } else {
        plat::trace("LocalSaver: no storage; \"" + key + "\" not saved");
    }
}

std::optional<plat::StoreValue> LocalSaver::getValue(const std::string& key) {
    auto* s = store();
    return s ? s->get(key) : std::nullopt;
}

void LocalSaver::clear() {
    if (auto* s = store()) s->clear();
}

std::optional<std::string> LocalSaver::getText(const std::string& key) {
    auto v = getValue(key);
    if (!v || !v->isText()) return std::nullopt;
    return v->text();
}

std::optional<bool> LocalSaver::getFlag(const std::string& key) {
    auto v = getValue(key);
    if (!v || !v->isFlag()) return std::nullopt;
    return v->flag();
}

std::optional<std::int64_t> LocalSaver::getInteger(const std::string& key) {
    auto v = getValue(key);
    if (!v || !v->isInteger()) return std::nullopt;
    return v->integer();
}
