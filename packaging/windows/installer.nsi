; The Windows installer, for 32- and 64-bit Windows: the VST 3 bundle and the
; CLAP module into the common folders hosts scan (64-bit Windows only, as
; both are 64-bit), the VST 2.4 DLLs into folders the user picks. Made by
; scripts/package:
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DOUTFILE=setup.exe installer.nsi
; where the folder holds what the Windows archive holds.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include LogicLib.nsh
!include x64.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quellane"

Name "Quellane ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Quellane"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey ProductName "Quellane"
VIAddVersionKey CompanyName "corvask"
VIAddVersionKey FileDescription "Quellane ${VERSION} setup"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey LegalCopyright "Copyright 2026 corvask. MIT licence."

LicenseData "${STAGE}/LICENSE.txt"

Var Vst2Dir64
Var Vst2Dir32

Page license
PageEx directory
    PageCallbacks skipOn32Bit
    DirText "The VST 2.4 plug-in for 64-bit hosts goes into this folder. Pick the one your host scans." \
            "Folder for the 64-bit VST 2.4 plug-in"
    DirVar $Vst2Dir64
PageExEnd
PageEx directory
    PageCallbacks "" "" refuseOneFolderForBoth
    DirText "The VST 2.4 plug-in for 32-bit hosts goes into this folder. Pick the one your host scans." \
            "Folder for the 32-bit VST 2.4 plug-in"
    DirVar $Vst2Dir32
PageExEnd
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; A 32-bit installer: on 64-bit Windows it writes the 64-bit registry view
; and names the 64-bit folders itself.
Function .onInit
    StrCpy $Vst2Dir32 "$PROGRAMFILES32\VSTPlugins"
    ${If} ${RunningX64}
        SetRegView 64
        StrCpy $INSTDIR "$PROGRAMFILES64\Quellane"
        StrCpy $Vst2Dir64 "$PROGRAMFILES64\VSTPlugins"
    ${EndIf}
FunctionEnd

Function skipOn32Bit
    ${IfNot} ${RunningX64}
        Abort
    ${EndIf}
FunctionEnd

; One folder for both DLLs would leave only the second one.
Function refuseOneFolderForBoth
    ${If} ${RunningX64}
    ${AndIf} $Vst2Dir32 == $Vst2Dir64
        MessageBox MB_ICONEXCLAMATION|MB_OK "The 32-bit and the 64-bit plug-in need different folders."
        Abort
    ${EndIf}
FunctionEnd

Section "Quellane"
    SetOutPath "$INSTDIR"
    File "${STAGE}/LICENSE.txt"
    File "${STAGE}/README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetOutPath "$Vst2Dir32"
    File "${STAGE}/VST2/x86/Quellane.dll"
    ${If} ${RunningX64}
        SetOutPath "$Vst2Dir64"
        File "${STAGE}/VST2/x64/Quellane.dll"
        SetOutPath "$COMMONFILES64\VST3\Quellane.vst3"
        File /r "${STAGE}/VST3/Quellane.vst3/*"
        SetOutPath "$COMMONFILES64\CLAP"
        File "${STAGE}/CLAP/Quellane.clap"
    ${EndIf}

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quellane ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "corvask"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; The uninstaller reads back where the DLLs went.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Vst2Dir32" "$Vst2Dir32"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Vst2Dir64" "$Vst2Dir64"
SectionEnd

Function un.onInit
    ${If} ${RunningX64}
        SetRegView 64
    ${EndIf}
FunctionEnd

; Removes only what the installer put there; a folder goes only when empty.
Section "Uninstall"
    ReadRegStr $Vst2Dir32 HKLM "${UNINSTALL_KEY}" "Vst2Dir32"
    ReadRegStr $Vst2Dir64 HKLM "${UNINSTALL_KEY}" "Vst2Dir64"
    ${If} $Vst2Dir32 != ""
        Delete "$Vst2Dir32\Quellane.dll"
        RMDir "$Vst2Dir32"
    ${EndIf}
    ${If} $Vst2Dir64 != ""
        Delete "$Vst2Dir64\Quellane.dll"
        RMDir "$Vst2Dir64"
    ${EndIf}
    ${If} ${RunningX64}
        RMDir /r "$COMMONFILES64\VST3\Quellane.vst3"
        RMDir "$COMMONFILES64\VST3"
        Delete "$COMMONFILES64\CLAP\Quellane.clap"
        RMDir "$COMMONFILES64\CLAP"
    ${EndIf}
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
