#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob0.log
printf '%s\n' 'Rendering renderJob0layer0.png (Region_oblique_south_partial.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Region' 'oblique' 'south' 'automirror' 'rectangle' '-4' '12' '0' '7' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
printf '%s\n' 'Post Processing Region_oblique_south_partial.png ' >> renderJob0.log
./ravelin_g_post_processor 'input' 'renderJob0layer0.png' 'delete' 'output' 'Region_oblique_south_partial.png'

rm -f renderJob0.log
rm -f renderJob0progress.log
