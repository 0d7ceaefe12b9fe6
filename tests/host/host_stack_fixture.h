#pragma once
// The host's whole plain C++ part as the bridge reaches it: the backup files, the records,
// the backups made from them and the dispatch of requests, over a scratch folder.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/backup_commands.h"
#include "commands/bridge_commands.h"
#include "commands/command_dispatch.h"
#include "commands/store_commands.h"
#include "records/backup_maker.h"
#include "records/opening.h"
#include "records_fixture.h"

namespace zumi::testing {

class HostStackTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        files_ = std::make_unique<BackupCommands>(backups());
        serve(notice());
        Result<CommandTable> table = bridgeCommands(*files_, [this] { return commands_.get(); });
        ASSERT_TRUE(table) << table.error();
        dispatch_ = std::make_unique<CommandDispatch>(std::move(*table));
    }
    void TearDown() override {
        dispatch_.reset();
        commands_.reset();
        opening_.reset();
        files_.reset();
        RecordsTest::TearDown();
    }

    // The commands over `db_` as it is now (a test may open it anew, as a new run does).
    void serve(std::string firstNotice = {}, records::RecordsOpening::Clock clock = records::RecordsOpening::systemClock,
               ExportTarget exportTarget = {}) {
        commands_.reset();
        opening_ = records::RecordsOpening::ofChecked(*db_, backups(), std::move(firstNotice), std::move(clock));
        commands_ = std::make_unique<StoreCommands>(*opening_, *files_, std::move(exportTarget));
    }
    records::BackupMaker& backupMaker() { return *opening_->backups(); }

    // What the store's first load hands the owner.
    virtual std::string notice() const { return {}; }

    // One request as the page sends it: {"cmd": …, "args": …}.
    CommandResult run(const nlohmann::json& request) { return dispatch_->dispatch(request.dump()); }

    std::unique_ptr<BackupCommands> files_;
    std::unique_ptr<records::RecordsOpening> opening_;
    std::unique_ptr<StoreCommands> commands_;
    std::unique_ptr<CommandDispatch> dispatch_;
};

}  // namespace zumi::testing
