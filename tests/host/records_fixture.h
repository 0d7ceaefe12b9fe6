#pragma once
// A records file in a scratch folder, with helpers to read it back as the page would.

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "records/records_db.h"
#include "records/restore_points.h"
#include "temp_data_home.h"

namespace zumi::testing {

class RecordsTest : public TempDataHomeTest {
protected:
    void SetUp() override {
        TempDataHomeTest::SetUp();
        db_ = open();
        ASSERT_TRUE(db_);
    }
    void TearDown() override {
        db_.reset();
        TempDataHomeTest::TearDown();
    }

    std::filesystem::path file() const { return scratch() / "registros.sqlite3"; }

    std::unique_ptr<records::RecordsDb> open(records::OpenOptions options = {}) {
        auto db = records::RecordsDb::open(file(), options);
        EXPECT_TRUE(db) << db.error();
        return db ? std::move(*db) : nullptr;
    }

    // Every key with the text the page would store for it: a list as "[" elements "]".
    std::map<std::string, std::string> texts(records::RecordsDb& db) {
        std::map<std::string, std::string> out;
        std::string current;
        records::EntryVisitor visitor;
        visitor.value = [&](std::string_view key, records::Kind, std::string_view text) {
            out[std::string(key)] = std::string(text);
        };
        visitor.listBegin = [&](std::string_view key) {
            current = key;
            out[current] = "[";
        };
        visitor.listItem = [&](std::string_view item, bool first) {
            if (!first) out[current] += ",";
            out[current] += item;
        };
        visitor.listEnd = [&] { out[current] += "]"; };
        EXPECT_TRUE(db.visit(visitor));
        return out;
    }
    std::string text(const std::string& key) { return texts(*db_)[key]; }

    // The records a backup file in `folder` restores (a point, its month files read from the
    // backups folder), key by key; a failure as the test's own.
    std::map<std::string, std::string> backupTexts(const std::filesystem::path& folder, const std::string& name) {
        std::map<std::string, std::string> out;
        const Result<records::BackupRecords> read = records::readBackupRecords(backupsFolder(), readRaw(folder / name));
        EXPECT_TRUE(read) << name << ": " << read.error();
        if (read)
            for (const auto& [key, text] : read->entries) out[key] = text;
        return out;
    }

    static records::StoreOp list(std::string key, std::vector<std::string> items) {
        records::StoreOp op;
        op.type = records::StoreOp::Type::List;
        op.key = std::move(key);
        op.items = std::move(items);
        return op;
    }
    static records::StoreOp splice(std::string key, std::int64_t at, std::int64_t removed, std::int64_t kept,
                                   std::vector<std::string> items) {
        records::StoreOp op = list(std::move(key), std::move(items));
        op.type = records::StoreOp::Type::Splice;
        op.at = at;
        op.removed = removed;
        op.kept = kept;
        return op;
    }
    static records::StoreOp value(std::string key, std::string text,
                                  records::StoreOp::Type type = records::StoreOp::Type::Set) {
        records::StoreOp op;
        op.type = type;
        op.key = std::move(key);
        op.text = std::move(text);
        return op;
    }

    std::unique_ptr<records::RecordsDb> db_;
};

}  // namespace zumi::testing
