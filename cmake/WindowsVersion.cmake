# Every Windows module carries a version resource, so that Explorer and hosts
# show its product, vendor, version and licence.
include_guard(GLOBAL)

if(WIN32)
    enable_language(RC)
endif()

# quellane_version_resource(TARGET): compiles a VERSIONINFO into TARGET, one
# of the plug-ins' targets (quellane_vst2, quellane_vst3, quellane_clap).
function(quellane_version_resource target)
    set(format_vst2 "VST 2.4")
    set(format_vst3 "VST 3")
    set(format_clap "CLAP")
    string(REGEX REPLACE "^quellane_" "format_" format ${target})
    set(description "${${format}} plug-in")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    set(number "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    file(GENERATE OUTPUT ${rc} CONTENT "#include <winver.h>
1 VERSIONINFO
FILEVERSION ${number}
PRODUCTVERSION ${number}
FILEFLAGSMASK VS_FFI_FILEFLAGSMASK
FILEFLAGS 0
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_DLL
FILESUBTYPE VFT2_UNKNOWN
BEGIN
    BLOCK \"StringFileInfo\"
    BEGIN
        BLOCK \"040904B0\"
        BEGIN
            VALUE \"CompanyName\", \"corvask\"
            VALUE \"FileDescription\", \"Quellane stereo-width effect, ${description}\"
            VALUE \"FileVersion\", \"${PROJECT_VERSION}\"
            VALUE \"InternalName\", \"Quellane\"
            VALUE \"LegalCopyright\", \"Copyright 2026 corvask. MIT licence.\"
            VALUE \"License\", \"MIT\"
            VALUE \"OriginalFilename\", \"$<TARGET_FILE_NAME:${target}>\"
            VALUE \"ProductName\", \"Quellane\"
            VALUE \"ProductVersion\", \"${PROJECT_VERSION}\"
        END
    END
    BLOCK \"VarFileInfo\"
    BEGIN
        VALUE \"Translation\", 0x409, 1200
    END
END
")
    target_sources(${target} PRIVATE ${rc})
endfunction()
