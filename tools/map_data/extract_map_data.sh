#!/bin/sh
# Extracts the operations map's geography from Debian's packaged data into the two text files
# beside this script, which the picture generator reads:
#   land_mask.txt  land (1) and water (0) on a 2-minute grid, from the GSHHG shorelines
#                  (Debian packages gmt and gmt-gshhg-low; GSHHG is LGPL-3.0, by P. Wessel
#                  and W. H. F. Smith);
#   relief.txt     mean height and depth in metres on a 10-minute grid, from ETOPO5
#                  (Debian package ferret-datasets; NOAA, public domain).
# Both cover 66W..8E, 28N..68N, a little more than the map shows; rows run from north to
# south, columns from west to east.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
etopo=/usr/share/ferret-vis/data/etopo5.cdf
region=-66/8/28/68
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # gmt leaves its history file in the working folder

gmt grdlandmask -R$region -I2m -rp -Dl -N0/1/0/1/0 -G"$work/mask.nc"
{
    echo "# land mask: west east south north step_minutes columns rows, then one row per line"
    echo "# from north to south as run lengths, alternating water and land, starting with water"
    echo "# Source: GSHHG low resolution (LGPL-3.0), rasterised by GMT grdlandmask"
    echo "-66 8 28 68 2 2220 1200"
    gmt grd2xyz "$work/mask.nc" -ZTLa | awk -v n=2220 '
        { v = ($1 > 0.5) ? 1 : 0
          if (col == 0) { cur = 0; run = 0; line = "" }
          if (v != cur) { line = line run " "; run = 0; cur = v }
          run++; col++
          if (col == n) { print line run; col = 0 } }'
} > "$here/land_mask.txt"

# ETOPO5 runs from 0 to 360 degrees east: take the western part and shift it.
{
    gmt grd2xyz "$etopo" -R294/359.99/28/68 2>/dev/null | awk '{ print $1 - 360, $2, $3 }'
    gmt grd2xyz "$etopo" -R0/8/28/68 2>/dev/null
} > "$work/etopo.xyz"
gmt blockmean "$work/etopo.xyz" -R$region -I10m -rp -C > "$work/relief.xyz"
{
    echo "# relief: west east south north step_minutes columns rows, then one row per line"
    echo "# from north to south, heights in metres (negative: depths)"
    echo "# Source: ETOPO5 (NOAA, public domain), block means"
    echo "-66 8 28 68 10 444 240"
    sort -k2,2gr -k1,1g "$work/relief.xyz" | awk -v n=444 '
        { line = line (col ? " " : "") sprintf("%d", $3 >= 0 ? $3 + 0.5 : $3 - 0.5); col++
          if (col == n) { print line; line = ""; col = 0 } }'
} > "$here/relief.txt"
