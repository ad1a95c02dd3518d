[Setup]
#include "{#SourcePath}\Inc\common.iss"
  #include <other.iss>
#include SourcePath + 'a'); DeleteFile('b'
