# Shared by the scripts in this folder: the repository root, who the build is for, and how to
# run commands as that user. Source it, do not run it.

TARVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Under sudo the build belongs to the user who called sudo: files in the clone stay theirs, and the
# plug-ins go into their home folder.
if [ "$(id -u)" = 0 ] && [ -n "${SUDO_USER:-}" ] && [ "${SUDO_USER}" != root ]; then
    TARVIK_USER="${SUDO_USER}"
    TARVIK_HOME="$(getent passwd "${SUDO_USER}" | cut -d: -f6)"
else
    TARVIK_USER="$(id -un)"
    TARVIK_HOME="${HOME:-$(getent passwd "$(id -un)" | cut -d: -f6)}"
fi

# Runs a command as TARVIK_USER.
as_user() {
    if [ "$(id -un)" = "${TARVIK_USER}" ]; then
        "$@"
    else
        runuser -u "${TARVIK_USER}" -- env HOME="${TARVIK_HOME}" "$@"
    fi
}

# Runs a command as root: directly when already root, else through sudo.
as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

say() {
    printf '\n==> %s\n' "$*"
}
