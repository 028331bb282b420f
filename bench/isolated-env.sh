# Sourced by the benchmark scripts: points HOME, the XDG folders and fontconfig's
# configuration and caches into the folder given, so that a benchmark reads the
# system's fonts but touches none of the user's fonts, caches or settings. Further
# arguments are font folders read as well (fonts fetched for a benchmark).
isolate_home() {
  local tmp=$1
  shift
  mkdir -p "$tmp/home" "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/runtime"
  chmod 700 "$tmp/runtime"
  export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"
  export XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime"
  cat > "$tmp/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <cachedir prefix="xdg">fontconfig</cachedir>
$(printf '  <dir>%s</dir>\n' "$@" | sort -u | grep -v '^  <dir></dir>$')
</fontconfig>
CONF
  export FONTCONFIG_FILE="$tmp/fonts.conf"
  unset QT_QUICK_CONTROLS_STYLE
}
