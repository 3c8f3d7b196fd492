# A throw-away PostgreSQL cluster that listens on a socket in its own folder and is removed when the script ends.

as_cluster_owner() {
    if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

stop_cluster() {
    as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$cluster"
}

start_cluster() {
    pg_bin=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
    cluster=$(mktemp -d /tmp/orbelin-pg.XXXXXX)
    trap stop_cluster EXIT
    [ "$(id -u)" != 0 ] || chown postgres "$cluster"
    as_cluster_owner "$pg_bin/initdb" -D "$cluster/data" -U orbelin -A trust -E UTF8 --locale=C --no-sync >/dev/null
    as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster/data" -l "$cluster/log" -w start \
        -o "-k $cluster -c listen_addresses= -c fsync=off -c max_connections=300 -c max_locks_per_transaction=256" >/dev/null
    export ORBELIN_TEST_POSTGRES="host=$cluster user=orbelin"
}
