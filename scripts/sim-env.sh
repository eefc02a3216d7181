# Sourced by demo.sh and screenshot.sh: starts the device simulator on a free loopback port and
# writes what the management system would provide (the registry file naming the MBF folder, and the
# device's INI file with the simulator's port), so the module can be opened against it.
# Needs: $build (the build folder) and $work (a scratch folder); optional: sim_args (the simulator's
# accounts) and ini_version (the INI file's Version, default 1). Sets sim_pid, sim_port and
# tftp_port, and exports HV_REGISTRY_FILE, XDG_RUNTIME_DIR and HV_TFTP_PORT.
sim="$build/sim/qmx_sim"
mkdir -p "$work/mbf" "$work/run"
chmod 700 "$work/run"
# The module's TFTP server (firmware, configuration file, log) cannot bind port 69 without root: it
# takes a free port above 1023 instead, and the simulator's TFTP client is told to use it.
tftp_port=""
for p in $(seq 6969 7069); do
    if ! command -v ss >/dev/null || [ -z "$(ss -Hlun "sport = :$p" 2>/dev/null)" ]; then
        tftp_port=$p
        break
    fi
done
[ -n "$tftp_port" ] || { echo "No free UDP port in 6969..7069 for the TFTP server." >&2; exit 1; }
export HV_TFTP_PORT=$tftp_port
"$sim" --address 127.0.0.1 --port 0 --log "$work/sim.log" --tftp-port "$tftp_port" \
    ${sim_args[@]+"${sim_args[@]}"} >"$work/sim.out" 2>"$work/sim.err" </dev/null &
sim_pid=$!
sim_port=""
for _ in $(seq 100); do
    sim_port=$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/sim.out" 2>/dev/null | head -1)
    [ -n "$sim_port" ] && break
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$sim_port" ]; then
    echo "The simulator did not start:" >&2
    cat "$work/sim.err" >&2
    exit 1
fi
printf '[SOFTWARE\\Halvern\\Vistrel5.1\\MibFile]\nPath=%s/mbf/\n' "$work" >"$work/registry.ini"
printf '[Program Information]\r\nAgentPort=%s\r\nVersion=%s\r\n' "$sim_port" "${ini_version:-1}" \
    >"$work/mbf/127.0.0.1.cfg"
export HV_REGISTRY_FILE="$work/registry.ini"
export XDG_RUNTIME_DIR="$work/run"
