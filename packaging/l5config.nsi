; The Windows installer of l5config: the window, l5s.exe, README.txt, the
; settings file's schema (docs/plan-settings.schema.json, taken from the
; source tree beside this script) and, where the maker's plan editor library
; is not there yet, the stand-in lumsked.dll; a Start menu shortcut, the .l5s
; file type and an uninstaller listed in "Programs and Features".
;
; Made by scripts/windows-installer, which passes:
;   VERSION  the program's version, four numbers (1.0.0.4)
;   STAGE    the folder holding l5config.exe, l5s.exe, lumsked.dll, l5places.dat,
;            README.txt
;   ICON     the program's icon (app/l5config.ico), also the installer's
;   OUTFILE  the installer to write
;   ARCH     x86 (the product, default) or amd64 (the same installer for
;            64-bit Windows, which the test runs where 32-bit programs cannot)

!ifndef VERSION
  !error "VERSION is not defined (-DVERSION=1.0.0.4)"
!endif
!ifndef STAGE
  !error "STAGE is not defined (-DSTAGE=FOLDER)"
!endif
!ifndef ICON
  !error "ICON is not defined (-DICON=FILE.ico)"
!endif
!ifndef OUTFILE
  !error "OUTFILE is not defined (-DOUTFILE=FILE.exe)"
!endif
!ifndef ARCH
  !define ARCH x86
!endif
!if "${ARCH}" == "x86"
  Target x86-unicode
  !define PROGRAMS_FOLDER "$PROGRAMFILES"
!else if "${ARCH}" == "amd64"
  Target amd64-unicode
  !define PROGRAMS_FOLDER "$PROGRAMFILES64"
!else
  !error "ARCH must be x86 or amd64, not ${ARCH}"
!endif

!define PRODUCT "Люмагон-5"
!define PUBLISHER "Lumagon-5 configurator maintainers"
!define PROGID "Lumagon5.Plan"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumagon-5"
!define SHORTCUT "$SMPROGRAMS\Конфигуратор Люмагон-5.lnk"
; Set when this installer put the stand-in lumsked.dll in place; the
; uninstaller removes that file only then, and only while it is still the
; one installed (the same time stamp), so the maker's library stays.
!define STAND_IN_MARK "StandInEditorTime"
; SHChangeNotify: SHCNE_ASSOCCHANGED, SHCNF_IDLIST.
!define NOTIFY_ASSOCIATIONS "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'"

Name "${PRODUCT}"
Caption "$(CaptionText)"
OutFile "${OUTFILE}"
InstallDir "${PROGRAMS_FOLDER}\Lumagon-5"
; An update goes where the last install went (/D= or the directory page).
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
ManifestDPIAware true

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Lumagon-5 configurator"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Lumagon-5 configurator setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "2026 ${PUBLISHER}"

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\l5config.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Russian first: the language of the timer's users, and the one taken when
; the system's is neither.
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString CaptionText ${LANG_RUSSIAN} "Установка конфигуратора ${PRODUCT} ${VERSION}"
LangString CaptionText ${LANG_ENGLISH} "Lumagon-5 configurator ${VERSION} setup"
LangString DisplayName ${LANG_RUSSIAN} "Конфигуратор ${PRODUCT}"
LangString DisplayName ${LANG_ENGLISH} "Lumagon-5 configurator"
LangString FileTypeName ${LANG_RUSSIAN} "План переключений Люмагона-5"
LangString FileTypeName ${LANG_ENGLISH} "Lumagon-5 timer plan"
LangString KeptEditor ${LANG_RUSSIAN} "Оставлен имеющийся редактор планов: $INSTDIR\lumsked.dll"
LangString KeptEditor ${LANG_ENGLISH} "Kept the plan editor already there: $INSTDIR\lumsked.dll"

Function .onInit
  ; An installer for 64-bit Windows writes to the registry's 64-bit view.
  !if "${ARCH}" == "amd64"
    SetRegView 64
  !endif
  ; Shortcuts for every user, beside the files in Program Files.
  SetShellVarContext all
FunctionEnd

Function un.onInit
  !if "${ARCH}" == "amd64"
    SetRegView 64
  !endif
  SetShellVarContext all
FunctionEnd

Section "l5config"
  SetOutPath "$INSTDIR"
  File "${STAGE}/l5config.exe"
  File "${STAGE}/l5s.exe"
  File "${STAGE}/l5places.dat"
  File "${STAGE}/README.txt"
  File "${__FILEDIR__}/../docs/plan-settings.schema.json"

  ; The maker's plan editor library is never replaced: the stand-in goes in
  ; only where there is none.
  ${If} ${FileExists} "$INSTDIR\lumsked.dll"
    DetailPrint "$(KeptEditor)"
  ${Else}
    File "${STAGE}/lumsked.dll"
    GetFileTime "$INSTDIR\lumsked.dll" $0 $1
    WriteRegStr HKLM "${UNINSTALL_KEY}" "${STAND_IN_MARK}" "$0:$1"
  ${EndIf}

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\l5config.exe" "" "$INSTDIR\l5config.exe" 0

  ; Double-clicking a timer plan file opens it in the window.
  WriteRegStr HKLM "Software\Classes\.l5s" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\.l5s\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "$(FileTypeName)"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\l5config.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\l5config.exe" "%1"'
  ${NOTIFY_ASSOCIATIONS}

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "$(DisplayName)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\l5config.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\l5config.exe"
  Delete "$INSTDIR\l5s.exe"
  Delete "$INSTDIR\l5places.dat"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\plan-settings.schema.json"
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "${STAND_IN_MARK}"
  ${If} $2 != ""
  ${AndIf} ${FileExists} "$INSTDIR\lumsked.dll"
    GetFileTime "$INSTDIR\lumsked.dll" $0 $1
    ${If} $2 == "$0:$1"
      Delete "$INSTDIR\lumsked.dll"
    ${EndIf}
  ${EndIf}
  Delete "$INSTDIR\uninstall.exe"
  Delete "${SHORTCUT}"

  ; The file type, only while it is still this program's.
  ReadRegStr $0 HKLM "Software\Classes\.l5s" ""
  ${If} $0 == "${PROGID}"
    DeleteRegKey HKLM "Software\Classes\.l5s"
  ${Else}
    DeleteRegValue HKLM "Software\Classes\.l5s\OpenWithProgids" "${PROGID}"
  ${EndIf}
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  ${NOTIFY_ASSOCIATIONS}

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Not /r: whatever else is in the folder (plans saved there, the maker's
  ; library) stays, and so does the folder then.
  RMDir "$INSTDIR"
SectionEnd
