; Explorer's "Open with" for text files: the program registered as an
; application that opens .txt, listed among the programs offered for .txt,
; without becoming the default program of .txt (the type's own ProgID and
; default stay as they were). The uninstaller removes every key it added.

!macro KloverinRegisterOpenWith
  SetRegView 64
  WriteRegStr HKLM "Software\Classes\Applications\kloverin.exe" "FriendlyAppName" "Кловерин"
  WriteRegStr HKLM "Software\Classes\Applications\kloverin.exe\SupportedTypes" ".txt" ""
  WriteRegStr HKLM "Software\Classes\Applications\kloverin.exe\shell\open\command" "" '"$INSTDIR\kloverin.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\.txt\OpenWithList\kloverin.exe" "" ""
  SetRegView default
!macroend

; Deletes the key only if it holds nothing: no subkey, no named value and
; no default value. Such a key the install may have made for its own entry;
; one that holds anything is the system's or another program's.
!macro KloverinDeleteKeyIfEmpty KEY
  ClearErrors
  EnumRegKey $0 HKLM "${KEY}" 0
  StrCmp $0 "" 0 +7
  EnumRegValue $0 HKLM "${KEY}" 0
  StrCmp $0 "" 0 +5
  ClearErrors
  ReadRegStr $0 HKLM "${KEY}" ""
  IfErrors 0 +2
  DeleteRegKey HKLM "${KEY}"
!macroend

!macro KloverinUnregisterOpenWith
  SetRegView 64
  DeleteRegKey HKLM "Software\Classes\Applications\kloverin.exe"
  DeleteRegKey HKLM "Software\Classes\.txt\OpenWithList\kloverin.exe"
  !insertmacro KloverinDeleteKeyIfEmpty "Software\Classes\.txt\OpenWithList"
  !insertmacro KloverinDeleteKeyIfEmpty "Software\Classes\.txt"
  SetRegView default
!macroend
