#pragma once

#include <soci/soci.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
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

/// A session that prepares each statement run with `sql << ...` once and keeps it, by its text, for the next time:
/// a save then costs its execution alone, not the parse and plan of its statement as well. Statements made with
/// `sql.prepare << ...` are the caller's own, as they are in any session.
class StoreSession : public soci::session {
public:
    /// One run of a kept statement: the values given with `,` are bound to it, and it runs when the whole expression
    /// ends, as a statement of the session would.
    class Once {
    public:
        Once(StoreSession& session, std::string sql) : _session(session), _sql(std::move(sql)) {}
        Once(const Once&) = delete;
        Once& operator=(const Once&) = delete;
        ~Once() noexcept(false);

        template <class T, class Indicator>
        Once& operator,(const soci::details::into_container<T, Indicator>& into) {
            if (_statement)
                _statement->exchange(into);
            else
                _intos.emplace_back([into](soci::statement& statement) { statement.exchange(into); });
            return *this;
        }
        template <class T, class Indicator>
        Once& operator,(const soci::details::use_container<T, Indicator>& use) {
            // A use's name is the caller's temporary: it is taken now, while it lives.
            Choose(use.name.empty() ? 'p' : 'n');
            _statement->exchange(use);
            return *this;
        }

    private:
        /// The statement for the text, bound by position or by name, which the engines keep apart.
        void Choose(char binding);

        StoreSession& _session;
        std::string _sql;
        soci::statement* _statement = nullptr;
        /// Where the statement is kept; none for one of its own, made while the kept one was busy.
        std::string _key;
        std::unique_ptr<soci::statement> _ownStatement;
        std::vector<std::function<void(soci::statement&)>> _intos;
        int _uncaught = std::uncaught_exceptions();
    };

    Once operator<<(std::string sql) { return Once(*this, std::move(sql)); }
    /// The kept statements belong to the connection that is closed: they go with it.
    void reconnect();
    void close();
    /// The rows that the last statement run with `sql << ...` changed.
    long long AffectedRows() const { return _affectedRows; }

private:
    bool IsSQLite();

    struct Kept {
        std::unique_ptr<soci::statement> statement;
        bool isInUse = false;
    };
    /// Statements are few, each written once in the code; the bound keeps a mistake from growing without end.
    static constexpr size_t MAX_KEPT = 512;

    std::unordered_map<std::string, Kept> _kept;
    std::optional<bool> _isSQLite;
    long long _affectedRows = 0;
};

/// One open connection, used by one worker only.
struct StoreConnection {
    StoreSession sql;
    const SqlDialect* dialect = nullptr;
    /// Whether it serves reads alone, beside the connections that write.
    bool isReader = false;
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

/// Workers that each own a connection and run the jobs given to them in order. A key's jobs go to one worker for as
/// long as any of them is still to run, so that they never overtake one another; a key with none goes to the worker
/// with the least work waiting. Reads may have a connection of their own, so that a read never waits behind a save.
class StoreWorkers {
public:
    using Job = std::function<void(StoreConnection&)>;

    StoreWorkers(std::vector<std::unique_ptr<StoreConnection>> connections,
                 std::unique_ptr<StoreConnection> reader = nullptr);
    ~StoreWorkers();

    void Post(std::string_view key, Job job);
    /// A job that touches the data of two keys runs after what was posted before for either of them, and before
    /// what comes after. Posts come from one thread, so two such jobs can never wait for each other.
    void Post(std::string_view key, std::string_view otherKey, Job job);
    /// A job that only reads, on the readers' connection when there is one. While a job posted before with the same key
    /// is still to run or running, the read waits for it on its worker, so that it sees what that job wrote.
    void PostRead(std::string_view key, Job job);

private:
    struct Worker {
        std::unique_ptr<StoreConnection> connection;
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> jobs;
        bool isStopping = false;
        std::thread thread;
        /// Jobs posted to it and not yet over; under the pending mutex.
        int load = 0;
    };
    struct Pending {
        int count = 0;
        Worker* worker = nullptr;
    };

    static void Run(Worker& worker);
    static void Push(Worker& worker, Job job);
    /// Under the pending mutex: the worker that has jobs of the key still to run, if any.
    Worker* AssignedWorker(const std::string& key) const;
    Worker& LeastBusyWorker() const;
    /// Under the pending mutex: a job of the keys posted to the worker.
    void Count(const std::vector<std::string>& keys, Worker& worker);
    /// The job, which ends its count when it has run.
    Job Uncounting(std::vector<std::string> keys, Worker& worker, Job job);

    std::vector<std::unique_ptr<Worker>> _workers;
    std::unique_ptr<Worker> _reader;
    mutable std::mutex _pendingMutex;
    /// The keys that have jobs posted to the workers and not yet over: how many, and on which worker.
    std::unordered_map<std::string, Pending> _pending;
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
