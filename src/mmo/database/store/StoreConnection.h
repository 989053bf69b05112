#pragma once

#include <soci/soci.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/wire/WireRecord.h"

namespace Orvane::MMO {

/// What the two engines spell differently. The schema and every statement are written once, with these words in
/// braces: {key} a case-sensitive id or a name's folded key, {name} a name as typed, {text} a long text, {serial} an id
/// that the database counts up and never gives twice, {table} the end of a table's definition, {forUpdate} the end of a
/// read that locks its rows, {addColumn} the words that add a column to a table, which the schema adds only where the
/// column is missing.
struct SqlDialect {
    std::string key;
    std::string name;
    std::string text;
    std::string serial;
    std::string table;
    std::string forUpdate;
    std::string addColumn;
    /// A count of the columns of that name in the table, from :tableName and :columnName.
    std::string columnCount;

    static const SqlDialect& SQLite();
    static const SqlDialect& MariaDB();
    /// The statement with the dialect's words in place of the braces.
    std::string Expand(std::string_view sql) const;
};

/// One open connection, used by one worker only.
struct StoreConnection {
    soci::session sql;
    const SqlDialect* dialect = nullptr;
    /// How many StoreTransactions are open on it.
    int openTransactions = 0;
};

/// A transaction on the connection; inside another, a savepoint of its own. Leaving one without its commit undoes what
/// was done since it began, and no more; only the outermost commit makes anything last. An inner commit runs no
/// statement.
class StoreTransaction {
public:
    explicit StoreTransaction(StoreConnection& connection);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    void Commit();
    void Rollback();

private:
    void End();

    StoreConnection& _connection;
    int _depth = 0;
    bool _isOpen = true;
};

/// Workers that each own a connection and run the jobs given to them in order. A job's key picks its worker, so that
/// jobs with one key never overtake one another.
class StoreWorkers {
public:
    using Job = std::function<void(StoreConnection&)>;

    StoreWorkers(std::vector<std::unique_ptr<StoreConnection>> connections);
    ~StoreWorkers();

    void Post(std::string_view key, Job job);
    /// A job that touches the data of two keys runs after what was posted before for either of them, and before
    /// what comes after. Posts come from one thread, so two such jobs can never wait for each other.
    void Post(std::string_view key, std::string_view otherKey, Job job);

private:
    struct Worker {
        std::unique_ptr<StoreConnection> connection;
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> jobs;
        bool isStopping = false;
        std::thread thread;
    };

    static void Run(Worker& worker);
    Worker& WorkerOf(std::string_view key) const;
    static void Push(Worker& worker, Job job);

    std::vector<std::unique_ptr<Worker>> _workers;
};

/// Work that is slow on purpose, password hashing, on threads apart, so that it holds up no statement: by default half
/// the machine's cores, two to eight. The slow hash itself runs in a process of its own (HashingProcesses), so that
/// its memory is not mapped into the store's.
class StoreHasher {
public:
    explicit StoreHasher(int threadCount = DefaultThreadCount());
    static int DefaultThreadCount();
    ~StoreHasher();

    void Post(std::function<void()> job);

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _isStopping = false;
    std::vector<std::thread> _threads;
};

namespace StoreData {

/// Unix seconds and milliseconds of the server's clock.
int64_t NowSeconds();
int64_t NowMilliseconds();

/// A record's wire bytes as text that both engines keep as they are.
std::string Encode(const Engine::WireWriter& writer);
std::vector<uint8_t> Decode(const std::string& text);

template <class Record>
std::string EncodeRecord(const Record& record) {
    Engine::WireWriter writer;
    record.Serialize(writer);
    return Encode(writer);
}

/// The key by which a name is found and kept apart from every other name: its folding, which the store keeps in a
/// column beside the name as typed and compares byte for byte. A name whose key would not fit that column has the
/// empty key, which no stored name has, and is refused where it would be stored.
std::string NameKey(std::string_view name);

/// A LIKE pattern that finds the text anywhere, with its own % and _ taken as they are. The escape is '!'.
std::string ContainsPattern(std::string_view text);
/// Skip at least 0, and a limit between 1 and the page's size.
std::pair<int32_t, int32_t> ClampPage(int32_t skip, int32_t limit, int32_t maxPage);

} // namespace StoreData

} // namespace Orvane::MMO
