#include "mmo/database/store/StoreConnection.h"

#include <sched.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/NameFolding.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"

namespace Orvane::MMO {

const SqlDialect& SqlDialect::SQLite() {
    static const SqlDialect dialect{
        .key = "TEXT",
        .name = "TEXT COLLATE NOCASE",
        .text = "TEXT",
        .serial = "INTEGER PRIMARY KEY AUTOINCREMENT",
        .table = "",
        .forUpdate = "",
        .addColumn = "ADD COLUMN",
        .columnCount = "SELECT COUNT(*) FROM pragma_table_info(:tableName) WHERE name = :columnName",
    };
    return dialect;
}

const SqlDialect& SqlDialect::MariaDB() {
    static const SqlDialect dialect{
        .key = "VARCHAR(191) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin",
        .name = "VARCHAR(191) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci",
        .text = "MEDIUMTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin",
        .serial = "INT NOT NULL AUTO_INCREMENT PRIMARY KEY",
        .table = " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
        .forUpdate = " FOR UPDATE",
        .addColumn = "ADD COLUMN",
        .columnCount = "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() AND "
                       "table_name = :tableName AND column_name = :columnName",
    };
    return dialect;
}

std::string SqlDialect::Expand(std::string_view sql) const {
    const std::pair<std::string_view, const std::string*> words[] = {
        {"{key}", &key},     {"{name}", &name},           {"{text}", &text},           {"{serial}", &serial},
        {"{table}", &table}, {"{forUpdate}", &forUpdate}, {"{addColumn}", &addColumn},
    };
    std::string result;
    result.reserve(sql.size() + 64);
    for (size_t i = 0; i < sql.size();) {
        bool replaced = false;
        if (sql[i] == '{') {
            for (const auto& [word, value] : words) {
                if (sql.substr(i, word.size()) == word) {
                    result += *value;
                    i += word.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            result += sql[i++];
    }
    return result;
}

bool StoreSession::IsSQLite() {
    if (!_isSQLite)
        _isSQLite = get_backend_name() == "sqlite3";
    return *_isSQLite;
}

void StoreSession::reconnect() {
    _kept.clear();
    soci::session::reconnect();
}

void StoreSession::close() {
    _kept.clear();
    _isSQLite.reset();
    soci::session::close();
}

void StoreSession::Once::Choose(char binding) {
    if (_statement)
        return;
    std::string key = _sql;
    key += '\0';
    key += binding;
    if (const auto found = _session._kept.find(key); found != _session._kept.end() && !found->second.isInUse) {
        found->second.isInUse = true;
        _statement = found->second.statement.get();
        _key = std::move(key);
    } else {
        auto statement = std::make_unique<soci::statement>(_session);
        statement->alloc();
        statement->prepare(_sql);
        if (found == _session._kept.end() && _session._kept.size() < MAX_KEPT) {
            Kept& kept = _session._kept[key];
            kept.statement = std::move(statement);
            kept.isInUse = true;
            _statement = kept.statement.get();
            _key = std::move(key);
        } else {
            _ownStatement = std::move(statement);
            _statement = _ownStatement.get();
        }
    }
    for (const auto& into : _intos)
        into(*_statement);
    _intos.clear();
}

StoreSession::Once::~Once() noexcept(false) {
    // Runs the statement, and leaves it ready for its next run: no value bound, and no read left open, which in
    // SQLite would hold the connection's view of the data where it was.
    const auto release = [&] {
        if (_session.IsSQLite())
            sqlite_api::sqlite3_reset(static_cast<soci::sqlite3_statement_backend*>(_statement->get_backend())->stmt_);
        _statement->bind_clean_up();
        if (!_key.empty())
            _session._kept[_key].isInUse = false;
    };
    // Unwinding from a failure in building the statement: nothing runs.
    if (std::uncaught_exceptions() > _uncaught) {
        if (_statement) {
            try {
                release();
            } catch (...) {
                // The statement is dropped below.
            }
            if (!_key.empty())
                _session._kept.erase(_key);
        }
        return;
    }
    try {
        Choose('x');
        _statement->define_and_bind();
        _session.set_got_data(_statement->execute(true));
        _session._affectedRows = _statement->get_affected_rows();
        release();
    } catch (...) {
        // A statement that failed is made again the next time, in whatever state the failure left the connection.
        if (!_key.empty())
            _session._kept.erase(_key);
        throw;
    }
}

StoreWorkers::StoreWorkers(std::vector<std::unique_ptr<StoreConnection>> connections,
                           std::unique_ptr<StoreConnection> reader) {
    for (auto& connection : connections) {
        auto worker = std::make_unique<Worker>();
        worker->connection = std::move(connection);
        _workers.push_back(std::move(worker));
    }
    if (reader) {
        _reader = std::make_unique<Worker>();
        _reader->connection = std::move(reader);
        _reader->thread = std::thread(&StoreWorkers::Run, std::ref(*_reader));
    }
    for (const auto& worker : _workers)
        worker->thread = std::thread(&StoreWorkers::Run, std::ref(*worker));
}

StoreWorkers::~StoreWorkers() {
    std::vector<Worker*> all;
    for (const auto& worker : _workers)
        all.push_back(worker.get());
    if (_reader)
        all.push_back(_reader.get());
    for (Worker* worker : all) {
        {
            const std::lock_guard lock(worker->mutex);
            worker->isStopping = true;
        }
        worker->wake.notify_one();
    }
    for (Worker* worker : all)
        worker->thread.join();
}

StoreWorkers::Worker* StoreWorkers::AssignedWorker(const std::string& key) const {
    const auto found = _pending.find(key);
    return found == _pending.end() ? nullptr : found->second.worker;
}

StoreWorkers::Worker& StoreWorkers::LeastBusyWorker() const {
    Worker* least = _workers.front().get();
    for (const auto& worker : _workers) {
        if (worker->load < least->load)
            least = worker.get();
    }
    return *least;
}

void StoreWorkers::Count(const std::vector<std::string>& keys, Worker& worker) {
    for (const std::string& key : keys) {
        Pending& pending = _pending[key];
        ++pending.count;
        pending.worker = &worker;
    }
    ++worker.load;
}

StoreWorkers::Job StoreWorkers::Uncounting(std::vector<std::string> keys, Worker& worker, Job job) {
    return [this, keys = std::move(keys), &worker, job = std::move(job)](StoreConnection& connection) {
        const Engine::ScopeExit uncount = [&] {
            const std::lock_guard lock(_pendingMutex);
            for (const std::string& key : keys) {
                if (const auto found = _pending.find(key); found != _pending.end() && --found->second.count == 0)
                    _pending.erase(found);
            }
            --worker.load;
        };
        job(connection);
    };
}

void StoreWorkers::PostRead(std::string_view key, Job job) {
    bool isAfterWrite = !_reader;
    if (!isAfterWrite) {
        const std::lock_guard lock(_pendingMutex);
        isAfterWrite = _pending.contains(std::string(key));
    }
    if (isAfterWrite)
        return Post(key, std::move(job));
    Push(*_reader, std::move(job));
}

void StoreWorkers::Push(Worker& worker, Job job) {
    {
        const std::lock_guard lock(worker.mutex);
        worker.jobs.push_back(std::move(job));
    }
    worker.wake.notify_one();
}

void StoreWorkers::Post(std::string_view key, Job job) {
    std::vector<std::string> keys{std::string(key)};
    Worker* worker = nullptr;
    {
        const std::lock_guard lock(_pendingMutex);
        worker = AssignedWorker(keys.front());
        if (!worker)
            worker = &LeastBusyWorker();
        Count(keys, *worker);
    }
    Push(*worker, Uncounting(std::move(keys), *worker, std::move(job)));
}

void StoreWorkers::Post(std::string_view key, std::string_view otherKey, Job job) {
    std::string first(key);
    std::string second(otherKey);
    Worker* worker = nullptr;
    Worker* other = nullptr;
    {
        const std::lock_guard lock(_pendingMutex);
        worker = AssignedWorker(first);
        other = AssignedWorker(second);
        if (!worker)
            worker = other ? other : &LeastBusyWorker();
        if (!other)
            other = worker;
        if (worker == other) {
            Count({first, second}, *worker);
        } else {
            Count({first}, *worker);
            Count({second}, *other);
        }
    }
    if (worker == other)
        return Push(*worker, Uncounting({std::move(first), std::move(second)}, *worker, std::move(job)));
    // The other worker, which has jobs of the other key before this one, stops at this point of its queue until the
    // job is done.
    auto reached = std::make_shared<std::promise<void>>();
    auto done = std::make_shared<std::promise<void>>();
    Push(*other,
         Uncounting({std::move(second)}, *other, [reached, finished = done->get_future().share()](StoreConnection&) {
             reached->set_value();
             finished.wait();
         }));
    Push(*worker,
         Uncounting({std::move(first)}, *worker,
                    [job = std::move(job), arrived = reached->get_future().share(), done](StoreConnection& connection) {
                        arrived.wait();
                        const Engine::ScopeExit release = [&] { done->set_value(); };
                        job(connection);
                    }));
}

void StoreWorkers::Run(Worker& worker) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(worker.mutex);
            worker.wake.wait(lock, [&] { return worker.isStopping || !worker.jobs.empty(); });
            // What was asked before the store closed is still done.
            if (worker.jobs.empty())
                return;
            job = std::move(worker.jobs.front());
            worker.jobs.pop_front();
        }
        job(*worker.connection);
    }
}

int StoreHasher::DefaultThreadCount() {
    // Every login and every new account waits for one hash, which takes tens of milliseconds of one core. Only the
    // processors that this process may run on count, not all of the machine's.
    int processors = static_cast<int>(std::thread::hardware_concurrency());
    if (cpu_set_t allowed; sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        processors = CPU_COUNT(&allowed);
    }
    return std::clamp(std::max(processors, 1) / 2, 2, 8);
}

StoreHasher::StoreHasher(int threadCount) {
    for (int i = 0; i < threadCount; ++i) {
        _threads.emplace_back([this] {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock lock(_mutex);
                    _wake.wait(lock, [&] { return _isStopping || !_jobs.empty(); });
                    if (_jobs.empty())
                        return;
                    job = std::move(_jobs.front());
                    _jobs.pop_front();
                }
                job();
            }
        });
    }
}

StoreHasher::~StoreHasher() {
    {
        const std::lock_guard lock(_mutex);
        _isStopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void StoreHasher::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

namespace StoreData {

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Encode(const Engine::WireWriter& writer) {
    const auto bytes = writer.Data();
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);
    return text;
}

std::vector<uint8_t> Decode(const std::string& text) {
    std::vector<uint8_t> bytes(text.size() / 4 * 3 + 3);
    size_t size = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &size, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        throw std::runtime_error("A stored record is damaged");
    bytes.resize(size);
    return bytes;
}

std::string NameKey(std::string_view name) {
    // As long as a {key} column of MariaDB is, in characters.
    constexpr size_t longest = 191;
    std::string key = Engine::Text::FoldName(name);
    return Engine::Text::ToUtf32(key).size() <= longest ? key : std::string();
}

std::string ContainsPattern(std::string_view text) {
    std::string pattern = "%";
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '!')
            pattern += '!';
        pattern += c;
    }
    return pattern + "%";
}

std::pair<int32_t, int32_t> ClampPage(int32_t skip, int32_t limit, int32_t maxPage) {
    return {std::max(skip, 0), limit <= 0 || limit > maxPage ? maxPage : limit};
}

} // namespace StoreData

StoreTransaction::StoreTransaction(StoreConnection& connection)
    : _connection(connection), _depth(connection.openTransactions) {
    if (_depth == 0) {
        // A transaction of SQLite that reads before it writes asks for the write lock only at its first write, and
        // is then refused at once, "database is locked", if another connection holds that lock even for a moment:
        // SQLite waits for a lock only where nothing has been read yet. A reader of the file takes it for a moment
        // when it meets the log's index half written, and another program may take it too. Asked for at the start,
        // the lock is waited for. The reader's transactions only read, and may not ask for it.
        if (_connection.dialect == &SqlDialect::SQLite() && !_connection.isReader)
            _connection.sql << "BEGIN IMMEDIATE";
        else
            _connection.sql.begin();
    } else
        _connection.sql << fmt::format("SAVEPOINT inner_{}", _depth);
    ++_connection.openTransactions;
}

StoreTransaction::~StoreTransaction() {
    if (!_isOpen)
        return;
    try {
        Rollback();
    } catch (...) {
        // The connection is lost, and the database undoes the transaction itself.
    }
}

void StoreTransaction::Commit() {
    End();
    // An inner one runs no statement: the outer commit ends its savepoint with it, and what the session tells of the
    // last statement (whether it found a row) stays that of the caller's own.
    if (_depth == 0)
        _connection.sql.commit();
}

void StoreTransaction::Rollback() {
    End();
    if (_depth == 0)
        _connection.sql.rollback();
    else
        _connection.sql << fmt::format("ROLLBACK TO SAVEPOINT inner_{}", _depth);
}

void StoreTransaction::End() {
    if (!_isOpen)
        throw std::logic_error("The transaction has ended already");
    _isOpen = false;
    --_connection.openTransactions;
}

} // namespace Orvane::MMO
