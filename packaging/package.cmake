# Packages made with CPack. On Debian: `cpack -G DEB` in a Release build gives
# one package per component, the panel and the virtual controller; script/package
# does all of it. On Windows: `cpack -G ZIP` gives one folder with panel.exe
# (and stepper-ctl.exe where built), the Qt libraries, plugins and translations
# beside it, the VC++ runtime, and the licences (docs/windows.md).

set(CPACK_PACKAGE_NAME stepper-panel)
set(CPACK_PACKAGE_VENDOR "StepperPanel developers")
# Each component's description starts with its own one-line synopsis. (CPack
# would put a summary of its own before each of them; it does so only when
# project() has a DESCRIPTION or CPACK_PACKAGE_DESCRIPTION_SUMMARY is set.)
set(CPACK_PACKAGE_INSTALL_DIRECTORY StepperPanel)
# The team has no public mail address. A Debian maintainer field and changelog
# need one to parse, so the packages give an address under the reserved top-level
# domain .invalid, which says that there is no such address rather than pretending
# to be one; whoever publishes the packages sets theirs with
# -DCPACK_PACKAGE_CONTACT="Name <address>".
set(CPACK_PACKAGE_CONTACT "StepperPanel developers <no-address@stepper-panel.invalid>" CACHE
    STRING "The packages' maintainer, name and mail address")
set(CPACK_STRIP_FILES ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_COMPONENTS_ALL panel)
# The ZIP holds one folder, StepperPanel-<version>-win64, with everything in it.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_COMPONENT_PANEL_DISPLAY_NAME "Control panel")
set(CPACK_COMPONENT_PANEL_DESCRIPTION "control panel for an RS-232 six-axis stepper-motor controller
The panel talks to a stepper-motor controller that drives up to six motors,
over one RS-232 port at 9600 baud, no parity, 8 data bits, 1 stop bit.
It downloads step configuration, direction and distance, speed and
acceleration to motors 1 to 6; runs, stops and homes the motors; scans
the controller's 13 inputs and sets its 12 outputs; and shows the input,
output and motor status as lamps. Every byte the controller sends back
is shown in hexadecimal.")
if(PANEL_VIRTUAL_CONTROLLER)
    list(APPEND CPACK_COMPONENTS_ALL vcontroller)
    set(CPACK_COMPONENT_VCONTROLLER_DISPLAY_NAME "Virtual controller")
    set(CPACK_COMPONENT_VCONTROLLER_DEPENDS panel)
    set(CPACK_COMPONENT_VCONTROLLER_DESCRIPTION
        "virtual controller for the stepper-motor control panel
A simulated stepper-motor controller on a pseudo-terminal that answers
the panel's frames as the real controller does, with a window showing
the six motors, the inputs to flip and the outputs as lamps. The
launcher stepper-panel-with-controller starts the panel with its port 1
bound to it, for trying the panel without hardware; the controller
alone is stepper-panel-vcontroller.")
endif()

# Debian: the dependencies come from dpkg-shlibdeps, the version from project().
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The font the captions are drawn in (SongFont's faces; the panel says at start
# when none is there); the libraries come from dpkg-shlibdeps. Qt's own words in
# Chinese (the reports' buttons, the fields' context menus) are recommended only:
# without them those words stay English and the panel works as before.
set(CPACK_DEBIAN_PANEL_PACKAGE_DEPENDS "fonts-wqy-zenhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PANEL_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PANEL_PACKAGE_NAME stepper-panel)
set(CPACK_DEBIAN_VCONTROLLER_PACKAGE_NAME stepper-panel-vcontroller)

# What Debian asks of every package: a copyright file and a changelog, in the
# package's documentation folder; and lintian's overrides, each with its reason.
# The changelog's date is the last commit's when SOURCE_DATE_EPOCH says so
# (script/package does), as are the packages' file dates.
if(UNIX AND NOT APPLE)
    string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    foreach(component IN LISTS CPACK_COMPONENTS_ALL)
        string(TOUPPER ${component} upper)
        set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
        set(doc ${CMAKE_BINARY_DIR}/packaging/${package})
        configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${doc}/changelog.Debian @ONLY)
        add_custom_command(OUTPUT ${doc}/changelog.Debian.gz
            COMMAND gzip -9nf -k ${doc}/changelog.Debian
            DEPENDS ${doc}/changelog.Debian VERBATIM)
        add_custom_target(${package}-changelog ALL DEPENDS ${doc}/changelog.Debian.gz)
        set_property(GLOBAL APPEND PROPERTY PANEL_INSTALLED_TARGETS ${package}-changelog)
        install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${doc}/changelog.Debian.gz
                DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
        install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
                DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
                COMPONENT ${component})
    endforeach()
endif()

# The Windows folder's licences, in licenses\: the panel's copyright file (with
# toml++'s licence, compiled into stepper-ctl.exe), and beside the Qt libraries
# windeployqt copies, Qt's licence files as the Qt installation holds them (the Qt
# installer puts them in C:\Qt\Licenses, beside the versions' folders). Without
# them the folder is not made: set PANEL_QT_LICENSE_DIR to where they are.
if(WIN32)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION licenses
            RENAME stepper-panel.txt COMPONENT panel)
    set(PANEL_QT_LICENSE_DIR "" CACHE PATH "The Qt installation's folder of licence files")
    if(NOT PANEL_QT_LICENSE_DIR)
        foreach(candidate "${QT6_INSTALL_PREFIX}/../../Licenses" "${QT6_INSTALL_PREFIX}/Licenses"
                          "${QT6_INSTALL_PREFIX}/LICENSES")
            if(IS_DIRECTORY "${candidate}")
                get_filename_component(found "${candidate}" ABSOLUTE)
                set(PANEL_QT_LICENSE_DIR "${found}" CACHE PATH
                    "The Qt installation's folder of licence files" FORCE)
                break()
            endif()
        endforeach()
    endif()
    if(PANEL_QT_LICENSE_DIR)
        install(DIRECTORY "${PANEL_QT_LICENSE_DIR}/" DESTINATION licenses/Qt COMPONENT panel)
    else()
        message(STATUS "Qt's licence files not found: set PANEL_QT_LICENSE_DIR before cpack")
        install(CODE "message(FATAL_ERROR \"Qt's licence files were not found beside \
${QT6_INSTALL_PREFIX}: configure with -DPANEL_QT_LICENSE_DIR=<folder> (C:/Qt/Licenses from \
the Qt installer) so that the folder ships them with the Qt libraries.\")" COMPONENT panel)
    endif()
endif()

# Everything the packages hold and nothing else (no tests): script/package
# builds this target and lets cpack skip the full build.
get_property(installed GLOBAL PROPERTY PANEL_INSTALLED_TARGETS)
add_custom_target(installed DEPENDS ${installed})

include(CPack)
