; Kind: a [Setup] line without a directive name
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
=oops
