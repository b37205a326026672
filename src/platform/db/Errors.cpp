#include <ibase.h>

#include <cerrno>
#include <vector>

#include "platform/db/FbInternal.h"
#include "platform/text/Cp1252.h"

namespace db {

DbError::DbError(ErrorKind kind, const QString& message, int sqlcode, long gdscode, const QString& field)
    : std::runtime_error(message.toStdString()),
      kind_(kind),
      message_(message),
      sqlcode_(sqlcode),
      gdscode_(gdscode),
      field_(field) {}

namespace fb {

IMaster* master() {
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util() {
    static IUtil* u = master()->getUtilInterface();
    return u;
}

Codec codecFor(const QString& charset) {
    const QString c = charset.trimmed().toUpper();
    return (c == u"UTF8" || c == u"UNICODE_FSS") ? Codec::Utf8 : Codec::Cp1252;
}

QString decodeLoose(const char* s) {
    const QByteArray bytes(s);
    QString utf8 = QString::fromUtf8(bytes);
    if (!utf8.contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD")) return utf8;
    return cp1252::decode(bytes);
}

QString formatStatus(const IStatus* status) {
    char buf[4096];
    util()->formatStatus(buf, sizeof buf, const_cast<IStatus*>(status));
    return decodeLoose(buf).trimmed();
}

namespace {

struct Item {
    intptr_t arg;
    intptr_t value;
};

// The (gds code, argument) items of a status vector, in order.
std::vector<Item> items(const intptr_t* v) {
    std::vector<Item> out;
    while (v && *v != isc_arg_end) {
        const intptr_t arg = *v++;
        if (arg == isc_arg_cstring) {
            v += 2;  // length, pointer
            continue;
        }
        out.push_back({arg, *v++});
    }
    return out;
}

bool has(const std::vector<Item>& it, ISC_STATUS code) {
    for (const Item& i : it)
        if (i.arg == isc_arg_gds && i.value == code) return true;
    return false;
}

template <class... C>
bool hasAny(const std::vector<Item>& it, C... codes) {
    return (has(it, codes) || ...);
}

// Codes the engine raises for DDL on existing/missing objects that the
// public header does not name.
constexpr intptr_t kDynProcExists = 336068743;        // Procedure X already exists
constexpr intptr_t kDynExceptionExists = 336068861;   // Exception X already exists
constexpr intptr_t kDynSequenceExists = 336068862;    // Sequence X already exists
constexpr intptr_t kDynSameKeyColumns = 336068734;    // same columns in a second PRIMARY KEY/UNIQUE
constexpr intptr_t kDynConstraintMissing = 336068738; // CONSTRAINT X does not exist

// The table named by a unique-key violation ("... on table X").
QString violatedTable(const std::vector<Item>& it) {
    for (size_t i = 0; i < it.size(); ++i) {
        if (it[i].arg != isc_arg_gds || it[i].value != isc_unique_key_violation) continue;
        int strings = 0;
        for (size_t j = i + 1; j < it.size() && it[j].arg == isc_arg_string; ++j)
            if (++strings == 2) return QString::fromUtf8(reinterpret_cast<const char*>(it[j].value));
    }
    return {};
}

// errno given with the status (isc_arg_unix), or 0.
int osError(const std::vector<Item>& it) {
    for (const Item& i : it)
        if (i.arg == isc_arg_unix) return int(i.value);
    return 0;
}

// The operation an I/O error names first ("open", "read", "lock"); a file
// shorter than the engine expects is reported as a failed "read" with no
// read-error code of its own.
QByteArray failedOperation(const std::vector<Item>& it) {
    for (size_t i = 0; i + 1 < it.size(); ++i)
        if (it[i].arg == isc_arg_gds && it[i].value == isc_io_error && it[i + 1].arg == isc_arg_string)
            return QByteArray(reinterpret_cast<const char*>(it[i + 1].value));
    return {};
}

// Whether an isc_wrong_ods status found an older structure than the engine's
// (its arguments: file, found major, found minor, supported major, minor).
bool olderOds(const std::vector<Item>& it) {
    for (size_t i = 0; i < it.size(); ++i) {
        if (it[i].arg != isc_arg_gds || it[i].value != isc_wrong_ods) continue;
        size_t j = i + 1;
        if (j < it.size() && it[j].arg == isc_arg_string) ++j;
        return j + 2 < it.size() && it[j].arg == isc_arg_number && it[j + 2].arg == isc_arg_number &&
               it[j].value < it[j + 2].value;
    }
    return false;
}

ErrorKind classify(const std::vector<Item>& it, int sqlcode) {
    if (has(it, isc_already_opened)) return ErrorKind::InUse;
    // A DDL statement whose object is already there often surfaces as a unique
    // violation on a system table (a column, domain or trigger name taken).
    if (has(it, isc_unique_key_violation))
        return violatedTable(it).startsWith(u"RDB$") ? ErrorKind::AlreadyExists : ErrorKind::DuplicateKey;
    if (has(it, isc_no_dup)) return ErrorKind::DuplicateKey;
    // Before the conflict codes, which may come with it. (A row's wait that ran
    // out comes as a plain update conflict: the dataset tells that one apart.)
    if (has(it, isc_lock_timeout)) return ErrorKind::LockTimeout;
    if (hasAny(it, isc_update_conflict, isc_deadlock, isc_lock_conflict)) return ErrorKind::LockConflict;
    if (has(it, isc_transliteration_failed)) return ErrorKind::Transliteration;
    if (has(it, isc_io_error)) {
        const int err = osError(it);
        if (has(it, isc_io_open_err) && (err == 0 || err == ENOENT)) return ErrorKind::NotFound;
        if (has(it, isc_io_create_err) && err == EEXIST) return ErrorKind::AlreadyExists;
        if (has(it, isc_io_read_err) || failedOperation(it) == "read") return ErrorKind::Damaged;
    }
    // A file an older engine wrote can be converted; a newer or foreign one cannot.
    if (olderOds(it)) return ErrorKind::OlderStructure;
    if (hasAny(it, isc_bad_db_format, isc_wrong_ods, isc_db_corrupt, isc_badpagtyp, isc_page_type_err))
        return ErrorKind::Damaged;
    if (has(it, isc_db_or_file_exists)) return ErrorKind::AlreadyExists;
    // DDL that finds its object already there. The outer codes ("unsuccessful
    // metadata update", "CREATE TABLE X failed") say little; the nested ones tell.
    if (hasAny(it, isc_dyn_dup_table, isc_dyn_field_name_exists, isc_dyn_dup_index, isc_dyn_domain_name_exists,
               isc_dyn_dup_sql_role, isc_dyn_package_body_exists, isc_dyn_duplicate_package_item,
               isc_primary_key_exists, isc_dsql_cursor_exists, isc_map_already_exists, kDynProcExists,
               kDynExceptionExists, kDynSequenceExists, kDynSameKeyColumns))
        return ErrorKind::AlreadyExists;
    if (hasAny(it, isc_dsql_relation_err, isc_dsql_field_err, isc_dsql_procedure_err, isc_dsql_table_not_found,
               isc_dsql_view_not_found, isc_dsql_domain_not_found, isc_dsql_function_err,
               isc_dyn_table_not_found, isc_dyn_column_does_not_exist, isc_dyn_proc_not_found,
               isc_dyn_func_not_found, isc_dyn_index_not_found, isc_dyn_view_not_found, isc_dyn_domain_not_found,
               isc_dyn_trig_not_found, isc_dyn_exception_not_found, isc_dyn_gen_not_found,
               isc_dyn_role_not_found, isc_dyn_package_not_found, isc_dyn_charset_not_found,
               isc_dyn_collation_not_found, isc_dyn_filter_not_found, isc_gennotdef, kDynConstraintMissing))
        return ErrorKind::UnknownObject;
    if (hasAny(it, isc_network_error, isc_net_connect_err, isc_net_lookup_err, isc_net_read_err, isc_net_write_err,
               isc_conn_lost, isc_lost_db_connection, isc_login, isc_unavailable, isc_shutdown, isc_att_shutdown))
        return ErrorKind::Connection;
    if (hasAny(it, isc_string_truncation, isc_arith_except)) return ErrorKind::Overflow;
    if (sqlcode == -803) return ErrorKind::DuplicateKey;
    if (sqlcode == -204 || sqlcode == -206) return ErrorKind::UnknownObject;
    return ErrorKind::Other;
}

}  // namespace

DbError toError(const IStatus* status) {
    const intptr_t* v = const_cast<IStatus*>(status)->getErrors();
    const std::vector<Item> it = items(v);
    const int sqlcode = int(isc_sqlcode(v));
    long gds = 0;
    for (const Item& i : it)
        if (i.arg == isc_arg_gds && i.value != 0) {
            gds = long(i.value);
            break;
        }
    return DbError(classify(it, sqlcode), formatStatus(status), sqlcode, gds);
}

void rethrow(const FbException& e) { throw toError(e.getStatus()); }

}  // namespace fb
}  // namespace db
