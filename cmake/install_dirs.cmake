# Where an installed game lives (GNUInstallDirs, so distributions can move each part). The data folder
# holds the asset pack (assets/) and the parents' page (parents/); the game looks for it relative to its
# binary first, so an installed tree can be moved, then at the absolute place chosen here.
include(GNUInstallDirs)
set(GRINWELL_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/grinwell" CACHE STRING
    "Data folder of the installed game (asset pack and parents' page), relative to the prefix")
set(GRINWELL_DATA_CONFIGURED "${CMAKE_INSTALL_PREFIX}/${GRINWELL_INSTALL_DATADIR}")
file(RELATIVE_PATH GRINWELL_DATA_RELATIVE "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
     "${GRINWELL_DATA_CONFIGURED}")
